#pragma once
// The program's own notice box: every message to the user goes through it,
// never through the system's message box. It is modal to its owner and
// answers which button closed it.

#include <string>
#include <string_view>

#include "platform/gui/form.hpp"
#include "stats/core/edition.hpp"

namespace app {

// The edition whose word the notice's caption starts with (set at start-up).
void SetNoticeEdition(stats::Edition edition);

// Shows the notice modal to `owner` and returns 1 when it was closed with
// 确 定, else 0 (取 消, the caption's close button). An empty title gives
// the caption "友情提示", an empty picture the default picture. skip == 1
// shows nothing and returns 0 (a notice the user switched off). Any
// thread: a worker's notice is shown by the UI thread.
int ShowNoticeBox(gui::Form* owner, std::string_view title, std::string_view text, std::string_view picture,
                  int skip = 0);

// The notice window on screen, for tests that answer it; nullptr when none.
gui::Form* OpenNoticeWindow();

// The close effect the last notice was given (4, 9, 1 or 3).
int LastNoticeCloseEffect();

}  // namespace app
