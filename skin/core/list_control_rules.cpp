/*
 * Picks the answer to a list control's paint request through ordered tests, the first match
 * deciding.
 */
#include "skin/core/list_control_rules.hpp"

namespace skin::core {

ListPaintChoice ChooseListPaint(const ListPaintInput& in) {
  bool needs = in.needs_repaint || in.window_moving || in.mouse_hovering;
  if (!needs) return {ListPaint::kFromComposite, false};
  if (in.kind == ListKind::kTreeView && in.transparent) return {ListPaint::kTreePainter, true};  // every paint anew
  // Owner drawing counts for list boxes only; a tree that gets this far is not transparent and
  // takes kOwn below.
  const bool paints_into_memory = in.kind != ListKind::kTreeView && !(in.kind == ListKind::kListBox && in.owner_drawn);
  if (!in.transparent || !paints_into_memory) return {ListPaint::kOwn, true};
  if (in.kind == ListKind::kListView && in.list_views_stale) return {ListPaint::kValidateOnly, true};
  return {ListPaint::kIntoMemory, false};
}

}  // namespace skin::core
