#pragma once
// What the caption buttons do: help and main-menu routines, minimise,
// maximise and restore (the skin keeps a maximised window on the work area),
// close, a further button's routine.

namespace skin::core {

// Both 1-based; nothing for an index that names no record or no button.
void CaptionButtonAction(int window_index, int button_index);

}  // namespace skin::core
