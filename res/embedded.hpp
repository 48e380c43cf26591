#pragma once
// The pictures built into the program as resources (drawn by
// res/make-pictures): their resource names, their bytes and the program
// icon. Link the object library res_embedded; its resource object is then
// part of the program and these routines find it in the module that holds
// this code.

#include <windows.h>

#include <array>
#include <string_view>

namespace res {

// Start window buttons: "play" 59 x 43 PNG, cross 60 x 60 PNG (both with alpha).
inline constexpr std::string_view kStartButton = "START_BUTTON";
inline constexpr std::string_view kCancelButton = "CANCEL_BUTTON";

// About window's OK button: a red disc with a white power mark, 60 x 60
// PNG with alpha.
inline constexpr std::string_view kAboutOkButton = "ABOUT_OK";

// Notice window: background 340 x 153 JPEG; default message picture
// 65 x 65 PNG with alpha.
inline constexpr std::string_view kNoticeBackground = "NOTICE_BACKGROUND";
inline constexpr std::string_view kNoticeDefaultPicture = "NOTICE_DEFAULT";
// The upgrade offer's picture: a white question mark on a blue ball, 65 x 65
// PNG with alpha.
inline constexpr std::string_view kUpgradeNoticePicture = "NOTICE_UPGRADE";

// Video window buttons, PNG with alpha: a round dark lens and the same lit
// in blue, 53 x 43 (programmes, full screen); a grey rounded square with a
// power mark and the same in magenta, 46 x 44 (close).
inline constexpr std::string_view kVideoLens = "VIDEO_LENS";
inline constexpr std::string_view kVideoLensLit = "VIDEO_LENS_LIT";
inline constexpr std::string_view kVideoPower = "VIDEO_POWER";
inline constexpr std::string_view kVideoPowerLit = "VIDEO_POWER_LIT";

// The menus' icon list, 20 x 20 PNG: 0 neutral, 1 the current item (a
// pointing arrow), 2 the other items (a hollow dot).
inline constexpr std::array<std::string_view, 3> kMenuIcons = {"MENU_0", "MENU_1", "MENU_2"};
inline constexpr int kMenuIconSize = 20;

// The navigation bar's pictures (PNG), in bar order: "数据走势" 50 x 45,
// "缩   水" 50 x 45, "更新数据" 56 x 56, "控 制 台" 56 x 56, "工 具 箱" 56 x 56,
// "打   印" 50 x 45, "视频教程" 60 x 60, "客服 QQ" 50 x 45, "关   于" 50 x 45,
// "退   出" 56 x 56.
inline constexpr std::array<std::string_view, 10> kNavigationIcons = {
    "NAV_01", "NAV_02", "NAV_03", "NAV_04", "NAV_05", "NAV_06", "NAV_07", "NAV_08", "NAV_09", "NAV_10"};

// Update panel buttons (PNG): return 26 x 26, add 32 x 32, download 36 x 36.
inline constexpr std::string_view kReturnButton = "UPDATE_RETURN";
inline constexpr std::string_view kAddButton = "UPDATE_ADD";
inline constexpr std::string_view kDownloadButton = "UPDATE_DOWNLOAD";

// Console buttons: the three class buttons 24 x 24 GIF; store and fetch
// 36 x 36 PNG; filter, confirm and transform 32 x 32 PNG.
inline constexpr std::string_view kSmileClassButton = "CLASS_SMILE";
inline constexpr std::string_view kJoyClassButton = "CLASS_JOY";
inline constexpr std::string_view kSmoothClassButton = "CLASS_SMOOTH";
inline constexpr std::string_view kStoreButton = "GROUP_STORE";
inline constexpr std::string_view kFetchButton = "GROUP_FETCH";
inline constexpr std::string_view kFilterButton = "FILTER";
inline constexpr std::string_view kConfirmButton = "CONFIRM";
inline constexpr std::string_view kTransformButton = "TRANSFORM";

// Selection window buttons (PNG): "送入大底" and "送入排除" 50 x 50,
// "重 置", "保 存", "选 号" and "清除暂存" 36 x 36, "导 入" 32 x 32.
inline constexpr std::string_view kSendToBaseSetButton = "SELECTION_SEND_BASE";
inline constexpr std::string_view kSendToExclusionButton = "SELECTION_SEND_EXCLUSION";
inline constexpr std::string_view kSelectionResetButton = "SELECTION_RESET";
inline constexpr std::string_view kSelectionSaveButton = "SELECTION_SAVE";
inline constexpr std::string_view kSelectionRunButton = "SELECTION_SELECT";
inline constexpr std::string_view kSelectionImportButton = "SELECTION_IMPORT";
inline constexpr std::string_view kClearSlotsButton = "SELECTION_CLEAR";

// The selection window's recommendation list, one item icon per group in
// list order (chat groups, experts, joint purchase, web sites), 32 x 32
// PNG with alpha.
inline constexpr std::array<std::string_view, 4> kRecommendationIcons = {"RECOMMEND_CHAT", "RECOMMEND_EXPERT",
                                                                         "RECOMMEND_JOINT", "RECOMMEND_WEB"};

// Skinned windows. The check-box glyph strip, 131 x 16 PNG with alpha: six
// cells of 21 x 16 between magenta (FF00FF) separator columns, numbered
// 1 to 6 from the left: 1 the large check mark, 2 the box under the mouse,
// 3 and 4 the check mark, 5 the normal box (translucent), 6 the disabled
// box. The menus' check mark, 13 x 12 PNG with alpha, which the skin tints
// with its accent colour.
inline constexpr std::string_view kCheckBoxGlyphStrip = "CHECKBOX_GLYPHS";
inline constexpr std::string_view kCheckMarkPicture = "CHECK_MARK";

// Caption buttons, PNG with alpha, 26 x 18 (close 38 x 18): a sheen that
// fades downwards and a white glyph with a dark outline. Restore is the
// maximize button's picture while its window is maximized.
inline constexpr std::string_view kCaptionHelp = "CAPTION_HELP";
inline constexpr std::string_view kCaptionMenu = "CAPTION_MENU";
inline constexpr std::string_view kCaptionMinimize = "CAPTION_MINIMIZE";
inline constexpr std::string_view kCaptionMaximize = "CAPTION_MAXIMIZE";
inline constexpr std::string_view kCaptionRestore = "CAPTION_RESTORE";
inline constexpr std::string_view kCaptionClose = "CAPTION_CLOSE";

// The bytes of the named picture (an image file: PNG, GIF or JPEG), valid
// for the program's lifetime; empty when the program carries no picture of
// that name.
std::string_view EmbeddedPicture(std::string_view name);

// The program icon (resource 1, drawn at 16, 32 and 48 pixels) at size x
// size pixels, for the windows and the tray; nullptr when it is missing.
// The caller owns the icon (DestroyIcon).
HICON ProgramIcon(int size);

// The icon's resource number: a window class or the tray may also take it
// with MAKEINTRESOURCEW from the program's module.
inline constexpr int kProgramIconId = 1;

// The icon at the left of every skinned caption, 16 x 16 only; the skin
// loads it from the program's module with MAKEINTRESOURCEW.
inline constexpr int kSkinDefaultIconId = 129;

}  // namespace res
