/*
 * Builds a small modal window from a form description, dresses it with a skin, texts and pictures,
 * and answers 1 or 0. ShowNoticeBox puts the request into file-level variables and moves to the UI
 * thread if it is not there already; the box reads the request back while dressing. A button click
 * stores the answer and closes the window, which ends the modal loop and lets the answer travel
 * back to the caller.
 */
#include "app/notice_box.hpp"

#include <windows.h>

#include <memory>
#include <random>

#include "app/window_helpers.hpp"
#include "controls/panel/skin_panel.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/runtime.hpp"
#include "res/embedded.hpp"
#include "skin/apply_skin.hpp"
#include "skin/close_effects.hpp"
#include "skin/core/options.hpp"
#include "skin/window_records.hpp"
#include "stats/core/edition.hpp"
#include "stats/core/random.hpp"

namespace app {
namespace {

// Built on first use and kept. NoticeBox looks its controls up by the names given here, so a name
// changed here must change there too.
const gui::FormSpec& NoticeWindowDecl() {
  static const gui::FormSpec decl{
      .caption = "友情提示",
      .width = 363,
      .height = 191,
      .frame = gui::Frame::None,
      .sizable = false,
      .controls = {
          {.name = "透明标签1", .kind = gui::Kind::TransparentLabel, .left = 59, .top = 44, .width = 290,
           .height = 116, .text = "透明标签"},
          {.name = "图片框1", .kind = gui::Kind::PictureBox, .left = 10, .top = 75, .width = 39, .height = 39},
          {.name = "按钮1", .kind = gui::Kind::Button, .left = 286, .top = 160, .width = 65, .height = 25,
           .text = "确 定"},
          {.name = "按钮2", .kind = gui::Kind::Button, .left = 214, .top = 160, .width = 65, .height = 25,
           .text = "取 消"},
      }};
  return decl;
}

// NoticeBoxRequest and NoticeBoxAnswer: one notice at a time (it is modal).
struct NoticeBoxRequest {
  std::string text;
  std::string title;
  std::string picture;
};
NoticeBoxRequest g_request;
int g_answer = 0;
std::string g_edition(stats::EditionWord(stats::Edition::kZorbin));
// Not an owner: it is set only while the modal loop runs and is null otherwise.
gui::Form* g_open = nullptr;
skin::core::CloseEffect g_last_effect = skin::core::CloseEffect::kNone;

// Layered with a constant alpha and magenta as the transparent colour.
void SetNoticeWindowLayered(HWND window, BYTE alpha, COLORREF colour_key = RGB(0xFF, 0x00, 0xFF)) {
  // The layered style has to come first, as SetLayeredWindowAttributes fails on a window without
  // it.
  skin::core::SetLayeredStyle(window);
  SetLayeredWindowAttributes(window, colour_key, alpha, LWA_COLORKEY | LWA_ALPHA);
}

class NoticeBox {
 public:
  // The references point into the form, so form_ must be declared, and thus initialised, before
  // them.
  explicit NoticeBox(std::unique_ptr<gui::Form> form)
      : form_(std::move(form)),
        text_(form_->Get<gui::Label>("透明标签1")),
        picture_(form_->Get<gui::PictureBox>("图片框1")),
        confirm_(form_->Get<gui::Button>("按钮1")),
        cancel_(form_->Get<gui::Button>("按钮2")) {}

  int ShowModal(gui::Form* owner) {
    Dress();
    confirm_.On(gui::EventKind::Click, [this](gui::Event&) { Answer(1); });
    // Closing by the caption runs neither handler, so the 0 set in ShowNoticeBox stands.
    cancel_.On(gui::EventKind::Click, [this](gui::Event&) { Answer(0); });
    CentreOverOwner(*form_, owner);
    confirm_.SetFocus();
    g_open = form_.get();
    form_->ShowModal();
    g_open = nullptr;
    return g_answer;
  }

 private:
  void Answer(int answer) {
    g_answer = answer;
    CloseWindowBySystemCommand(form_->Hwnd());
  }

  void Dress() {
    const HWND window = form_->Hwnd();
    // With an empty title the form's caption is read before it is replaced, so the declared one
    // follows the edition word.
    form_->SetCaption(g_edition + (g_request.title.empty() ? form_->Caption() : g_request.title));

    ApplyFixedWindowSkin(window, 36, std::string(res::EmbeddedPicture(res::kNoticeBackground)));

    skin::core::SetSkinWindowCaptionStyle(window, {.text_color = 0xFFFFFF});
    // Alpha 255 keeps the window opaque; only magenta pixels drop out.
    SetNoticeWindowLayered(window, 255);

    const std::string picture = g_request.picture.empty()
                                    ? std::string(res::EmbeddedPicture(res::kNoticeDefaultPicture))
                                    : g_request.picture;
    panel_ = MakeSkinPanel(picture_, {.picture = picture, .picture_mode = controls::PictureMode::kStretched});
    picture_.SetPicture(picture);

    text_.SetText(g_request.text);

    using skin::core::CloseEffect;
    static constexpr CloseEffect kEffects[] = {CloseEffect::kSqueezeVertical, CloseEffect::kSqueezeHorizontal,
                                               CloseEffect::kShrinkToCentre, CloseEffect::kFade};
    // Both ends are included, so a draw of 1 to 4 becomes index 0 to 3: a 3 picks kShrinkToCentre.
    std::uniform_int_distribution<int> draw(1, 4);
    g_last_effect = kEffects[draw(stats::ProcessRandomGenerator()) - 1];
    skin::core::SetSkinWindowCloseEffect(window, static_cast<int>(g_last_effect));
  }

  std::unique_ptr<gui::Form> form_;
  gui::Label& text_;          // 透明标签1
  gui::PictureBox& picture_;  // 图片框1
  gui::Button& confirm_;      // 按钮1
  gui::Button& cancel_;       // 按钮2
  // Declared last, so the panel is destroyed before the form whose picture box it was made for.
  std::unique_ptr<controls::SkinPanel> panel_;
};

int ShowOnUiThread(gui::Form* owner) {
  std::unique_ptr<gui::Form> form = gui::Form::Create(NoticeWindowDecl(), owner);
  // A window that cannot be created gives the same answer as a cancelled one.
  if (!form) return 0;
  NoticeBox box(std::move(form));
  return box.ShowModal(owner);
}

}  // namespace

void SetNoticeEdition(stats::Edition edition) { g_edition = std::string(stats::EditionWord(edition)); }

int ShowNoticeBox(gui::Form* owner, std::string_view title, std::string_view text, std::string_view picture,
                  int skip) {
  // Reset before the skip test, so no answer from an earlier notice survives.
  g_answer = 0;
  if (skip == 1) return 0;
  g_request = NoticeBoxRequest{std::string(text), std::string(title), std::string(picture)};
  if (gui::IsUiThread()) return ShowOnUiThread(owner);
  int answer = 0;
  // The lambda writes to a local by reference, so this call must not return before it has run.
  gui::RunOnUiThread([&] { answer = ShowOnUiThread(owner); });
  return answer;
}

gui::Form* OpenNoticeWindow() { return g_open; }

int LastNoticeCloseEffect() { return static_cast<int>(g_last_effect); }

}  // namespace app
