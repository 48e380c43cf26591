#pragma once
// The GUI run time's thread and message loop.
//
// The UI thread is the thread that creates the first form (or calls
// StartRunTime). Every window belongs to it. Other threads hand it work:
//
//   std::thread worker([] {
//     ... long work, no window touched ...
//     gui::PostToUiThread([] { main_form->Get("进度条1").SetPosition(stage); });
//   });
//
// The closure runs on the UI thread inside its message loop (also inside
// modal loops: dialogs, menus, ShowModal), in the order posted.

#include <windows.h>

#include <functional>

namespace gui {

// Starts the run time on the calling thread: common controls, the window
// classes, the post box for other threads. Answers false when another
// thread is already the UI thread. Form::Create calls it.
bool StartRunTime();

bool IsUiThread();

// Any thread: queues `task` to run on the UI thread. False (and the task
// dropped) when the run time has not started.
bool PostToUiThread(std::function<void()> task);

// Any thread: runs `task` on the UI thread and returns when it has run (on
// the UI thread itself: at once), for a worker that needs an answer, such
// as the button a notice box was closed with. The UI thread must not be
// waiting for this worker meanwhile, or both wait for ever. False when the
// run time has not started.
bool RunOnUiThread(const std::function<void()>& task);

// Lets the pending window events run (the queue as it is now, painting
// included), then returns. A quit request stays queued for the message
// loop. Answers false when it saw one.
bool DoEvents();

// Lets window events run for the given time (milliseconds).
bool DoEventsFor(int milliseconds);

// The message loop of the program: runs until the last form's window is
// gone or the thread is asked to quit; answers the quit code (0 when the
// last form closed).
int RunMessageLoop();

// Where a window's background is drawn by someone other than its form (the
// skin), a transparent label, check box or radio button on the bare form
// paints its background with the brush this source gives, and so does a
// tab control's page (the body of the tab control as drawn there): made
// for that child, owned by the source (kept until the child asks again or
// goes); nullptr leaves the form's or the page's own back colour. None at
// start.
using ChildBackgroundSource = std::function<HBRUSH(HDC dc, HWND child)>;
void SetChildBackgroundSource(ChildBackgroundSource source);

}  // namespace gui
