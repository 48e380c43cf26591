#pragma once
// The start window: the welcome text, the version, the start and cancel
// buttons and the loading strip shown while the main window is made.

#include <functional>
#include <memory>

#include "app/program.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"

namespace app {

class StartWindow {
 public:
  struct Handlers {
    std::function<void()> start;   // 开 始, clicked or Enter on it
    std::function<void()> cancel;  // 取 消
  };

  // The window with its controls, hidden; nullptr when it cannot be made.
  static std::unique_ptr<StartWindow> Create(Handlers handlers);
  StartWindow(const StartWindow&) = delete;
  StartWindow& operator=(const StartWindow&) = delete;

  gui::Form& Form() const { return *form_; }

  // The test button is not part of the product.
  void RemoveTestButton() { test_button_.Destroy(); }
  // The skin, the pictures and the texts of the product, then shows it.
  void Dress(const Program& program);
  // 正在加载数据 and its strip, while the main window is made.
  void ShowLoading();
  void Close();
  // Closes it once the main window covers it: hidden first, so that no
  // close effect plays (it would show a picture of what lies over it, and in
  // front of the main window where no window manager keeps the order).
  void CloseCovered();

 private:
  explicit StartWindow(std::unique_ptr<gui::Form> form);
  void OnFirstActivated();

  std::unique_ptr<gui::Form> form_;
  gui::Label& welcome_;       // 透明标签1
  gui::Label& version_;       // 透明标签2
  gui::Label& loading_;       // 透明标签3
  gui::PictureBox& strip_;    // 图片框1
  gui::Button& start_;        // 按钮1
  gui::Button& cancel_;       // 按钮2
  gui::Button& test_button_;  // 按钮3
};

}  // namespace app
