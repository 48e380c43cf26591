#pragma once
// The settings file "user.ini" of the run directory: the names of its
// basic section and keys, their defaults, and the reads at the main
// window's first activation and the writes at shut-down. Every access goes
// through platform/settings one key at a time.
//
// The digit-class sections and keys belong to the digit classes
// (stats/core/digit_classes.hpp) and are not repeated here.

#include <filesystem>
#include <string>
#include <string_view>

#include "stats/core/edition.hpp"

namespace shell {

inline constexpr std::string_view kUserSettingsFileName = "user.ini";
std::filesystem::path UserSettingsPath(const std::filesystem::path& run_dir);

// Section and keys.
inline constexpr std::string_view kBasicSection = "基本配置";
inline constexpr std::string_view kKeySoftwareName = "软件名称";
inline constexpr std::string_view kKeyVersion = "版本号";
inline constexpr std::string_view kKeyDrawCount = "显示期数";
inline constexpr std::string_view kKeyShowConditions = "显示选号条件";
inline constexpr std::string_view kKeyColumnWidth = "列宽";
inline constexpr std::string_view kKeyLockWidths = "锁定列宽";
inline constexpr std::string_view kKeyAccelerator = "加速器";
inline constexpr std::string_view kKeyTipsOff = "教学提示";
inline constexpr std::string_view kKeyOmission = "遗漏值";
inline constexpr std::string_view kKeyConsoleLeft = "控制台左";
inline constexpr std::string_view kKeyConsoleTop = "控制台顶";
inline constexpr std::string_view kKeyUpdateLeft = "更新左";
inline constexpr std::string_view kKeyUpdateTop = "更新顶";

// Defaults when read.
inline constexpr int kDefaultDrawCount = 60;
inline constexpr int kDefaultPanelLeft = 111;  // console and update panel
inline constexpr int kDefaultPanelTop = 0;
inline constexpr int kDefaultColumnWidth = 0;

// What the first activation takes from the file. The update panel's place
// is read in every edition; the console options only in the Tavrin
// edition (in any other they keep these defaults and are not applied).
struct FirstActivationSettings {
  int requested_draws = kDefaultDrawCount;  // "显示期数", 60 when below 1
  int update_left = kDefaultPanelLeft;
  int update_top = kDefaultPanelTop;
  int console_left = kDefaultPanelLeft;
  int console_top = kDefaultPanelTop;
  int column_width = kDefaultColumnWidth;
  bool lock_widths = false;
  bool accelerator = false;
  bool tips_off = false;  // "教学提示": true means the balloon tips are off
  bool omission = false;
};

// Numbers are cut toward zero ("60.9" is 60), a text that is no number
// reads as 0, and values beyond the range of int are held at its ends.
// Booleans are true only for exactly "真".
FirstActivationSettings ReadFirstActivationSettings(const std::filesystem::path& ini, stats::Edition edition);

// The selection tool's "显示选号条件", default false.
bool ReadShowConditionsSetting(const std::filesystem::path& ini);

// What shut-down writes.
struct ShutdownSettings {
  std::string software_name;  // ProductFullName
  std::string version_text;
  int draw_count = kDefaultDrawCount;  // see DrawCountToSave
  bool show_conditions = false;
  // Tavrin edition only.
  int column_width = kDefaultColumnWidth;
  bool lock_widths = false;
  bool accelerator = false;
  bool tips_off = false;
  bool omission = false;
  int console_left = kDefaultPanelLeft;
  int console_top = kDefaultPanelTop;
  int update_left = kDefaultPanelLeft;
  int update_top = kDefaultPanelTop;
};

// The draw count to keep for the next run. The draw-count box can show
// fewer draws than the user asked for, because the table driver lowers it
// to the number of draws a filter or a short history leaves; saving that
// lowered number would shrink the user's choice for good. So:
// - the box still shows the number the program last put there (`shown`):
//   the user's request stands and `requested` is saved;
// - the box holds another number of at least 1: the user typed it (and did
//   not confirm it yet); that number is saved;
// - the box holds something below 1 or no number: `requested` is saved.
// A requested count below 1 is saved as 60, the value it reads back as.
int DrawCountToSave(std::string_view box_text, int requested, int shown);

// Writes section "基本配置" in this order: "软件名称", "版本号", "显示期数",
// "显示选号条件"; in the Tavrin edition then "列宽", "锁定列宽", "加速器",
// "教学提示", "遗漏值", "控制台左", "控制台顶", "更新左", "更新顶". In any
// other edition those keys keep what the file held. Booleans as "真"/"假".
// False when a key could not be written (the rest are still attempted).
bool WriteShutdownSettings(const std::filesystem::path& ini, const ShutdownSettings& values,
                           stats::Edition edition);

}  // namespace shell
