#pragma once
// The names of the window properties the skin and the custom-drawn controls
// set on windows. Other programs (and the skin's own painters) read them off
// a window, so the names are fixed: they are written here once and nowhere
// else. What a property holds is said beside its name.
//
// A property is a marker or a number read off the window; no code finds a
// C++ object through one (controls/base binds objects to windows).

namespace win32::property {

// Index properties: where a window stands in the skin's tables.
// A skinned window's record index; a control's place in its family's list,
// or its control-registry index.
inline constexpr wchar_t kOwnIndex[] = L"Hw_lbID";
inline constexpr wchar_t kWindowIndex[] = L"Hw_FuID";       // the skin-window table index of its nearest skinned ancestor
inline constexpr wchar_t kPreviousProcedure[] = L"Hw_hProc";  // set (to a marker) while a skin procedure sits in front of it
inline constexpr wchar_t kCommonOwnIndex[] = L"Kj_lbID";     // a common control's place in its family's list
inline constexpr wchar_t kCommonWindowIndex[] = L"Kj_FuID";  // a common control's skinned window
inline constexpr wchar_t kCommonPreviousProcedure[] = L"Kj_hProc";
inline constexpr wchar_t kPanelIndex[] = L"Wxk_LBID";         // a skinned panel's control-registry index
inline constexpr wchar_t kPanelPreviousProcedure[] = L"Wxk_hProc";
inline constexpr wchar_t kScrollBarIndex[] = L"Hw_GdID";      // a custom scroll bar's control-registry index
inline constexpr wchar_t kScrollBarPreviousProcedure[] = L"Hw_GdHproc";

// Backgrounds a container offers the controls lying on it.
inline constexpr wchar_t kPanelBackground[] = L"Wxk_Cj";  // a shape box's composed background picture (its memory DC)
inline constexpr wchar_t kShapeBox[] = L"Wxk_Zpf";        // 1 on a panel that draws its own shape
inline constexpr wchar_t kEnclosingShapeBox[] = L"Mb_zpf";  // on a container in a shape box: that box (window handle)
inline constexpr wchar_t kComposition[] = L"CK_Ggcj";     // a skinned window's composed picture (its memory DC)

// A control's colours and looks.
inline constexpr wchar_t kTextColour[] = L"Kj_Ztys";
inline constexpr wchar_t kDisabledTextColour[] = L"Kj_Jzzts";
inline constexpr wchar_t kBackgroundColour[] = L"Kj_bjys";
inline constexpr wchar_t kBackgroundAlpha[] = L"Kj_bjystmd";
// The brush last answered to its colour message; the window's own, deleted
// when the next one comes and when the window goes.
inline constexpr wchar_t kBackgroundBrush[] = L"Kj_dxjb";
inline constexpr wchar_t kImageList[] = L"Kj_wtjb";
inline constexpr wchar_t kDrawsButtons[] = L"Kj_Hzan";  // 1 on a parent whose owner-drawn buttons the skin draws
inline constexpr wchar_t kGlyphCheckBox[] = L"Xzk_dhxg";

// An edit box's frame.
inline constexpr wchar_t kFrameShown[] = L"Zqk_Szqk";
inline constexpr wchar_t kFrameColour[] = L"Zqk_bjs";
inline constexpr wchar_t kFrameAlpha[] = L"Zqk_bjstmd";
inline constexpr wchar_t kFrameWindow[] = L"Zqk_gljb";

// A window's drop shadow.
inline constexpr wchar_t kShadowOwner[] = L"Yyck_Glck";
inline constexpr wchar_t kShadowPosition[] = L"Yyck_yyWz";
inline constexpr wchar_t kShadowDepth[] = L"Yyck_yysd";
inline constexpr wchar_t kShadowColour[] = L"Yyck_yyys";
inline constexpr wchar_t kShadowAlpha[] = L"Yyck_Tmd";

// Others.
inline constexpr wchar_t kCoveredControl[] = L"Mngd_zct";  // the control an overlay scroll bar lies over
inline constexpr wchar_t kBorderWidth[] = L"Kjsx_bkk";     // a host's border in pixels, which its custom scroll bar stays inside
inline constexpr wchar_t kMenuBar[] = L"Ck_cdjb";          // a skinned window's own menu bar

}  // namespace win32::property
