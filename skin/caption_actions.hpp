#pragma once
// What the caption buttons do: help and main-menu routines, minimise,
// maximise and restore (the skin keeps a maximised window on the work area),
// close, a further button's routine.

namespace skin::core {

// Both 1-based; nothing for an index that names no record or no button.
// Window commands are posted (they run after the click that asked for them);
// maximise and restore switch the record's flag and the button's tool-tip
// text ("还原" / "最大化") at once; a button without a routine does nothing.
void CaptionButtonAction(int window_index, int button_index);

}  // namespace skin::core
