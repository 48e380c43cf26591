/*
 * Carries the user's options from the settings file into a struct at the first activation and back
 * into the file at shut-down. Reads go through two small helpers that fix the section and bring
 * numbers into the range of int. The edition passed in decides which keys are touched, so reading
 * and writing must be given the same one. DrawCountToSave works out the draw count that the caller
 * puts into ShutdownSettings before the write.
 */
#include "app/core/user_settings.hpp"

#include <limits>
#include <string>

#include "platform/settings/settings.hpp"

namespace shell {

namespace fs = std::filesystem;

namespace {

// Both limits are tested before the cast, which would otherwise wrap: 3000000000 gives 2147483647
// here, not -1294967296.
int ClampToInt(long long value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

int ReadInt(const fs::path& ini, std::string_view key, int default_value) {
  return ClampToInt(settings::ReadIntSetting(ini, kBasicSection, key, default_value));
}

bool ReadBool(const fs::path& ini, std::string_view key) {
  return settings::ReadBoolSetting(ini, kBasicSection, key, false);
}

}  // namespace

fs::path UserSettingsPath(const fs::path& run_dir) { return run_dir / fs::path(std::string(kUserSettingsFileName)); }

FirstActivationSettings ReadFirstActivationSettings(const fs::path& ini, stats::Edition edition) {
  FirstActivationSettings s;
  s.requested_draws = ReadInt(ini, kKeyDrawCount, kDefaultDrawCount);
  // Also catches a text that is no number, since that reads as 0.
  if (s.requested_draws < 1) s.requested_draws = kDefaultDrawCount;
  s.update_left = ReadInt(ini, kKeyUpdateLeft, kDefaultPanelLeft);
  s.update_top = ReadInt(ini, kKeyUpdateTop, kDefaultPanelTop);
  if (edition == stats::Edition::kTavrin) {
    s.console_left = ReadInt(ini, kKeyConsoleLeft, kDefaultPanelLeft);
    s.console_top = ReadInt(ini, kKeyConsoleTop, kDefaultPanelTop);
    s.column_width = ReadInt(ini, kKeyColumnWidth, kDefaultColumnWidth);
    s.lock_widths = ReadBool(ini, kKeyLockWidths);
    s.accelerator = ReadBool(ini, kKeyAccelerator);
    s.tips_off = ReadBool(ini, kKeyTipsOff);
    s.omission = ReadBool(ini, kKeyOmission);
  }
  return s;
}

bool ReadShowConditionsSetting(const fs::path& ini) { return ReadBool(ini, kKeyShowConditions); }

// With 100 requested and 40 shown, a box holding "40" or "0" gives 100, and "80" gives 80. The
// comparison is made before clamping, so a huge typed number cannot pass for the shown one.
int DrawCountToSave(std::string_view box_text, int requested, int shown) {
  const int kept = requested >= 1 ? requested : kDefaultDrawCount;
  const long long typed = settings::TextToWholeNumber(box_text);
  if (typed == shown || typed < 1) return kept;
  return ClampToInt(typed);
}

bool WriteShutdownSettings(const fs::path& ini, const ShutdownSettings& v, stats::Edition edition) {
  bool ok = true;
  auto text = [&](std::string_view key, std::string_view value) {
    // The write stands to the left of &&, so it is carried out even after an earlier key failed.
    // With `ok` first, one failure would skip all later keys.
    ok = settings::WriteSetting(ini, kBasicSection, key, value) && ok;
  };
  auto number = [&](std::string_view key, int value) {
    ok = settings::WriteIntSetting(ini, kBasicSection, key, value) && ok;
  };
  auto boolean = [&](std::string_view key, bool value) {
    ok = settings::WriteBoolSetting(ini, kBasicSection, key, value) && ok;
  };
  text(kKeySoftwareName, v.software_name);
  text(kKeyVersion, v.version_text);
  number(kKeyDrawCount, v.draw_count);
  boolean(kKeyShowConditions, v.show_conditions);
  // The update panel's place is written only here, though it is read in every edition.
  if (edition == stats::Edition::kTavrin) {
    number(kKeyColumnWidth, v.column_width);
    boolean(kKeyLockWidths, v.lock_widths);
    boolean(kKeyAccelerator, v.accelerator);
    boolean(kKeyTipsOff, v.tips_off);
    boolean(kKeyOmission, v.omission);
    number(kKeyConsoleLeft, v.console_left);
    number(kKeyConsoleTop, v.console_top);
    number(kKeyUpdateLeft, v.update_left);
    number(kKeyUpdateTop, v.update_top);
  }
  return ok;
}

}  // namespace shell
