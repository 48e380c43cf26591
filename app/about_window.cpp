/*
 * Builds and runs a small modal window from a static declaration. ShowAboutWindow creates the form
 * and hands its ownership to an AboutWindow, which fills in the texts, links and skin before it
 * enters the modal loop. The controls are looked up by the names given in the declaration, so a
 * name has to change in both places. g_open holds the form for the length of the modal loop; it is
 * what turns away a second request and what OpenAboutWindow reports.
 */
#include "app/about_window.hpp"

#include <windows.h>

#include <memory>
#include <optional>
#include <utility>

#include "app/core/about_texts.hpp"
#include "app/core/links.hpp"
#include "app/window_helpers.hpp"
#include "platform/gui/controls.hpp"
#include "res/embedded.hpp"
#include "skin/apply_skin.hpp"
#include "skin/window_records.hpp"

namespace app {
namespace {

using gui::Kind;

// Built on the first call and shared by later ones. Labels declared without a text, such as 版本标签,
// get theirs in Dress, since it depends on the program passed in.
const gui::FormSpec& AboutWindowDecl() {
  static const gui::FormSpec decl{
      .caption = "关于",
      .width = 495,
      .height = 375,
      .frame = gui::Frame::None,
      .sizable = false,
      .controls = {
          {.name = "按钮1", .kind = Kind::Button, .left = 410, .top = 335, .width = 66, .height = 26, .text = "确 定"},
          {.name = "透明标签5",
           .kind = Kind::TransparentLabel,
           .left = 66,
           .top = 72,
           .width = 368,
           .height = 42,
           .text = std::string(shell::kAboutGreeting)},
          {.name = "透明标签6", .kind = Kind::TransparentLabel, .left = 140, .top = 133, .width = 190, .height = 17},
          {.name = "透明标签4",
           .kind = Kind::TransparentLabel,
           .left = 140,
           .top = 159,
           .width = 53,
           .height = 17,
           .text = "版 本： "},
          {.name = "版本标签", .kind = Kind::TransparentLabel, .left = 203, .top = 159, .width = 64, .height = 17},
          {.name = "透明标签1",
           .kind = Kind::TransparentLabel,
           .left = 140,
           .top = 184,
           .width = 50,
           .height = 17,
           .text = "主 页："},
          {.name = "超级链接框2", .kind = Kind::TransparentLabel, .left = 198, .top = 184, .width = 183, .height = 17},
          {.name = "透明标签2",
           .kind = Kind::TransparentLabel,
           .left = 140,
           .top = 211,
           .width = 50,
           .height = 17,
           .text = "邮 箱："},
          {.name = "超级链接框1", .kind = Kind::TransparentLabel, .left = 200, .top = 210, .width = 135, .height = 17},
          {.name = "透明标签3",
           .kind = Kind::TransparentLabel,
           .left = 131,
           .top = 339,
           .width = 250,
           .height = 17,
           .text = std::string(shell::kAboutCredit)},
      }};
  return decl;
}

// Does not own the form, which belongs to the AboutWindow on ShowAboutWindow's stack.
gui::Form* g_open = nullptr;

class AboutWindow {
 public:
  // form_ is declared before the references, so it is initialised first and they can be looked up
  // through it; declared below them it would still be unset here. The form must not be null, which
  // ShowAboutWindow checks.
  AboutWindow(std::unique_ptr<gui::Form> form, LinkOpener open_link)
      : form_(std::move(form)),
        open_link_(std::move(open_link)),
        ok_(form_->Get<gui::Button>("按钮1")),
        product_(form_->Get<gui::Label>("透明标签6")),
        version_(form_->Get<gui::Label>("版本标签")),
        home_page_(form_->Get<gui::Label>("超级链接框2")),
        mail_(form_->Get<gui::Label>("超级链接框1")) {}

  void ShowModal(gui::Form* owner, const Program& program) {
    Dress(program);
    ok_.On(gui::EventKind::Click, [this](gui::Event&) { CloseWindowBySystemCommand(form_->Hwnd()); });
    CentreOverOwner(*form_, owner);
    ok_.SetFocus();
    // Set just before the loop and cleared just after it: a request handled by the loop's messages
    // finds the window open, and the pointer is gone before the form is destroyed.
    g_open = form_.get();
    form_->ShowModal();
    g_open = nullptr;
  }

 private:
  void Dress(const Program& program) {
    const HWND window = form_->Hwnd();
    const shell::AboutTexts texts = shell::AboutWindowTexts(program.product, program.full_name);
    version_.SetText(texts.version);
    form_->SetCaption(texts.caption);
    product_.SetText(texts.product_line);
    SetLink(home_page_, texts.home_page);
    SetLink(mail_, texts.mail);

    skin::core::SetSkinControlOptions(true, 0, std::nullopt);
    // A missing picture leaves the window plain; everything else works.
    ApplyFixedWindowSkin(window, 26, program.ResourcePicture(texts.background));

    skin::core::SetSkinWindowCaptionStyle(window, DarkCaptionStyle());
    for (gui::Control* link : {&mail_, &home_page_}) {
      if (link->Exists()) skin::core::AttachSkinToCommonControl(link->Hwnd());
    }
    skin::core::SetSkinWindowCloseEffect(window, static_cast<int>(skin::core::CloseEffect::kShrinkToCentre));
    SkinButton(ok_, res::EmbeddedPicture(res::kAboutOkButton), std::nullopt, true);
  }

  // A link box shows its address and opens it when clicked; an address
  // the shell must not be given shows nothing and opens nothing.
  void SetLink(gui::Control& box, const std::string& address) {
    const std::optional<std::string> link = shell::OpenableLinkOf(address);
    if (!link) {
      box.SetText("");
      return;
    }
    // The box shows the address as configured, while the click opens what OpenableLinkOf returned;
    // the two need not be the same text. The handler keeps its own copy, as `link` ends with this
    // call.
    box.SetText(address);
    box.On(gui::EventKind::Click, [this, target = *link](gui::Event&) {
      // An empty function tests false, and that is ShowAboutWindow's default argument; calling it
      // would throw std::bad_function_call.
      if (open_link_) {
        open_link_(target);
      } else {
        OpenInBrowser(target);
      }
    });
  }

  std::unique_ptr<gui::Form> form_;
  LinkOpener open_link_;
  gui::Button& ok_;        // 按钮1 "确 定"
  gui::Label& product_;    // 透明标签6
  gui::Label& version_;    // 版本标签
  gui::Label& home_page_;  // 超级链接框2
  gui::Label& mail_;       // 超级链接框1
};

}  // namespace

void ShowAboutWindow(gui::Form* owner, const Program& program, LinkOpener open_link) {
  // One at a time: it is modal, but the tray's menu can still ask again.
  if (g_open) return;
  std::unique_ptr<gui::Form> form = gui::Form::Create(AboutWindowDecl(), owner);
  // A form that could not be created ends the call silently. g_open is still null then, so a later
  // request tries again.
  if (!form) return;
  AboutWindow window(std::move(form), std::move(open_link));
  window.ShowModal(owner, program);
}

gui::Form* OpenAboutWindow() { return g_open; }

}  // namespace app
