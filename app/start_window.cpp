/*
 * Builds the start screen from a declared form and takes it through its stages. Create makes the
 * form and wires the buttons, then Dress applies the skin, pictures and texts and shows it. The
 * first activation sizes the window to the screen and places the controls, and ShowLoading later
 * reveals the notice and strip at the bottom. The controls belong to the form; this class holds
 * only references to them, looked up by their declared names.
 */
#include "app/start_window.hpp"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/window_helpers.hpp"
#include "platform/gui/controls.hpp"
#include "platform/win32/wide.hpp"
#include "res/embedded.hpp"
#include "skin/apply_skin.hpp"
#include "skin/core/nine_grid_image.hpp"
#include "skin/core/options.hpp"
#include "skin/window_records.hpp"

namespace app {
namespace {

// Built once, on the first call. Most places are provisional, since OnFirstActivated moves the
// labels, the strip and the start and cancel buttons; only 按钮3 keeps its declared place.
const gui::FormSpec& StartWindowDecl() {
  static const gui::FormSpec decl{
      .caption = "福彩3D",
      .left = 50,
      .top = 50,
      .width = 504,
      .height = 382,
      .frame = gui::Frame::None,
      .sizable = false,
      .controls = {
          {.name = "透明标签1", .kind = gui::Kind::TransparentLabel, .left = 72, .top = 132, .width = 392,
           .height = 33, .text = "欢迎使用"},
          {.name = "透明标签2", .kind = gui::Kind::TransparentLabel, .left = 179, .top = 205, .width = 131,
           .height = 30, .text = "版本 "},
          {.name = "透明标签3", .kind = gui::Kind::TransparentLabel, .left = 9, .top = 350, .width = 175,
           .height = 14, .text = "正在加载数据,请稍候...", .options = gui::option::Hidden},
          {.name = "图片框1", .kind = gui::Kind::PictureBox, .left = 8, .top = 368, .width = 195, .height = 9,
           .options = gui::option::Hidden},
          {.name = "按钮1", .kind = gui::Kind::Button, .left = 328, .top = 340, .width = 75, .height = 27,
           .text = "开 始"},
          {.name = "按钮2", .kind = gui::Kind::Button, .left = 416, .top = 340, .width = 75, .height = 27,
           .text = "取 消"},
          {.name = "按钮3", .kind = gui::Kind::Button, .left = 18, .top = 300, .width = 80, .height = 30,
           .text = "测试窗口"},
          {.name = "时钟16", .kind = gui::Kind::Timer},
      }};
  return decl;
}

}  // namespace

// The lookups go through the member form_, because the parameter is empty after the move. form_
// must stay declared before the references in the class, as members are initialised in declaration
// order.
StartWindow::StartWindow(std::unique_ptr<gui::Form> form)
    : form_(std::move(form)),
      welcome_(form_->Get<gui::Label>("透明标签1")),
      version_(form_->Get<gui::Label>("透明标签2")),
      loading_(form_->Get<gui::Label>("透明标签3")),
      strip_(form_->Get<gui::PictureBox>("图片框1")),
      start_(form_->Get<gui::Button>("按钮1")),
      cancel_(form_->Get<gui::Button>("按钮2")),
      test_button_(form_->Get<gui::Button>("按钮3")) {}

std::unique_ptr<StartWindow> StartWindow::Create(Handlers handlers) {
  std::unique_ptr<gui::Form> form = gui::Form::Create(StartWindowDecl());
  if (!form) return nullptr;
  std::unique_ptr<StartWindow> w(new StartWindow(std::move(form)));
  // Copied rather than moved, because the KeyUp handler below needs the same function. Both
  // handlers must be set: calling an empty std::function throws.
  w->start_.On(gui::EventKind::Click, [start = handlers.start](gui::Event&) { start(); });
  w->start_.On(gui::EventKind::KeyUp, [start = handlers.start](gui::Event& e) {
    if (e.key == 13) start();
  });
  w->cancel_.On(gui::EventKind::Click, [cancel = std::move(handlers.cancel)](gui::Event&) { cancel(); });
  w->test_button_.On(gui::EventKind::Click, [](gui::Event&) {});
  // The raw pointer stays valid when w is returned, since only the owning pointer moves and not
  // the object, which in turn owns the form.
  w->form_->On(gui::EventKind::FirstActivated, [self = w.get()](gui::Event&) { self->OnFirstActivated(); });
  return w;
}

void StartWindow::Dress(const Program& program) {
  const HWND window = form_->Hwnd();
  // Despite its name this is passed as the button picture; the window's own background is set
  // separately. The options hold only its address, so it must live until ApplyWindowSkin has
  // returned.
  skin::core::NineGridImage background;
  skin::core::ResetNineGridImage(background);
  skin::core::WindowSkinOptions options;
  options.caption_height = 0;
  options.framed = true;
  options.resizable = false;
  options.help_button = false;
  options.main_menu_button = false;
  options.show_caption = false;
  options.tint_below_caption = false;
  options.status_bar_height = 0;
  options.background = program.ResourcePicture(program.Tavrin() ? "qd01.jpg" : "qdzqv.jpg");
  // Stretched because the window changes from its declared size to half the screen on first
  // activation.
  options.background_mode = skin::core::BackgroundMode::kStretched;
  options.no_close_button = true;
  options.button_picture = &background;
  skin::core::ApplyWindowSkin(window, options);
  skin::core::SetSkinWindowCloseEffect(window, static_cast<int>(skin::core::CloseEffect::kShrinkAndRestore));

  strip_.SetPicture(program.ResourcePicture("pro.gif"));
  SkinButton(start_, res::EmbeddedPicture(res::kStartButton), std::nullopt, true);
  SkinButton(cancel_, res::EmbeddedPicture(res::kCancelButton), std::nullopt, true);
  // Gives the start button the keyboard, so that Enter reaches its KeyUp handler without a click
  // first.
  start_.SetFocus();
  welcome_.SetFont(gui::Font{.name = "黑体", .size = 18, .bold = true});
  version_.SetFont(gui::Font{.name = "宋体", .size = 12});
  version_.SetText("版本  " + program.product.version_text);
  welcome_.SetText("欢迎使用" + program.full_name);
  // Shown last, so the window first appears with its skin and texts in place.
  form_->Show();
}

void StartWindow::OnFirstActivated() {
  // Held as doubles so that the divisions keep their fractions until Cut. A 1920 by 1080 screen
  // gives a window of 960 by 540 at 480, 270.
  const double sw = GetSystemMetrics(SM_CXSCREEN);
  const double sh = GetSystemMetrics(SM_CYSCREEN);
  form_->Move(Cut(sw / 4), Cut(sh / 4), Cut(sw / 2), Cut(sh / 2));
  // Read back from the form, so the controls follow the size it really took.
  const double W = form_->Width();
  const double H = form_->Height();
  // The order of the moves matters: the version label, the notice and the start button each take
  // their place from a control moved before them. In a window 540 high the welcome text is at 180,
  // and with its height of 33 the version stands at 180 + 33 + 30 = 243.
  welcome_.Move(Cut(W / 2 - welcome_.Width() / 2.0), Cut(H / 3), welcome_.Width(), welcome_.Height());
  version_.Move(Cut(W / 2 - version_.Width() / 2.0), welcome_.Top() + welcome_.Height() + 30, version_.Width(),
                version_.Height());
  strip_.Move(4, Cut(H - strip_.Height() - 5), strip_.Width(), strip_.Height());
  loading_.Move(4, strip_.Top() - loading_.Height(), loading_.Width(), loading_.Height());
  cancel_.Move(Cut(W - cancel_.Width() - 16), Cut(H - cancel_.Height() - 10), cancel_.Width(), cancel_.Height());
  // The 32 is the 16 pixel right margin plus a 16 pixel gap. With both buttons 75 wide in a window
  // of 960, cancel is at 869 and start at 778, ending at 853.
  start_.Move(Cut(W - cancel_.Width() - start_.Width() - 32), cancel_.Top(), start_.Width(), start_.Height());
}

void StartWindow::ShowLoading() {
  loading_.SetVisible(true);
  strip_.SetVisible(true);
  // The notice stands on the strip as tall as a line of its text: the
  // declared 14 pixels cut the fonts Wine gives 宋体 at the bottom.
  const int height = std::max(loading_.Height(), static_cast<int>(TextExtentIn(loading_.Hwnd(), win32::Wide(loading_.Text())).cy));
  loading_.Move(loading_.Left(), strip_.Top() - height, loading_.Width(), height);
}

// Leaves form_ in place, so this object remains until its owner frees it.
void StartWindow::Close() { CloseWindowBySystemCommand(form_->Hwnd()); }

void StartWindow::CloseCovered() {
  form_->Hide();
  Close();
}

}  // namespace app
