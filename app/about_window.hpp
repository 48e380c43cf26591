#pragma once
// The about window: the product name, the version, a greeting, the maker's
// home-page and e-mail links and a credit line over the edition's
// background picture. Modal to its owner; closed by "确 定" or the caption's
// close button. It changes no data.

#include <functional>
#include <string>

#include "app/program.hpp"
#include "platform/gui/form.hpp"

namespace app {

// Opens a link the user clicked (a web or "mailto:" link, already checked).
using LinkOpener = std::function<void(const std::string& link)>;

// Shows the window modal to `owner` and returns when it is closed. A link
// box opens its link through `open_link` (default: the user's browser or
// mail program); one without a configured address shows and opens nothing.
void ShowAboutWindow(gui::Form* owner, const Program& program, LinkOpener open_link = {});

// The about window on screen, nullptr when none (for tests, and for the
// exit from the tray, which closes it).
gui::Form* OpenAboutWindow();

}  // namespace app
