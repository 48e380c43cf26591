// Fonts, text colours, drawing options and the simple queries.

#include "controls/grouplist/group_list.hpp"

namespace controls::grouplist {

namespace {

// An empty optional leaves the field alone. The two types may differ, as long as the value can be
// assigned to the field.
template <typename T, typename U>
void Take(T& field, const std::optional<U>& value) {
  if (value) field = *value;
}

}  // namespace

void GroupList::SetGroupFont(const GroupFontChange& change) {
  Take(group_font_.name, change.name);
  Take(group_font_.size, change.size);
  Take(group_font_.style, change.style);
  Take(group_font_.colour, change.colour);
  Take(group_font_.shadow, change.shadow);
  Take(group_font_.shadow_colour, change.shadow_colour);
  Redraw();
}

int GroupList::SetItemFont(const ItemFontChange& change) {
  Take(item_font_.name, change.name);
  Take(item_font_.size, change.size);
  Take(item_font_.style, change.style);
  Take(item_font_.title_colour, change.title_colour);
  Take(item_font_.title_shadow, change.title_shadow);
  Take(item_font_.title_shadow_colour, change.title_shadow_colour);
  Take(item_font_.second_line_colour, change.second_line_colour);
  Take(item_font_.note_colour, change.note_colour);
  Redraw();
  return 1;
}

int GroupList::SetUseSkinTextColour(bool on) {
  use_skin_text_colour_ = on;
  Redraw();
  return 1;
}

// An absent argument sets the default here instead of keeping the current value: passing only
// shown = 0 also puts the colour back to 0x808080 and the alpha to 255.
int GroupList::SetSeparatorLine(std::optional<int> shown, std::optional<Colour> colour, std::optional<int> alpha) {
  options_.separator_shown = shown.value_or(1);
  options_.separator_colour = colour.value_or(0x808080);
  options_.separator_alpha = alpha.value_or(255);
  Redraw();
  return 1;
}

int GroupList::SetColours(std::optional<Colour> hover, std::optional<int> hover_alpha, std::optional<Colour> press,
                          std::optional<int> press_alpha) {
  Take(options_.hover_colour, hover);
  Take(options_.hover_alpha, hover_alpha);
  Take(options_.press_colour, press);
  Take(options_.press_alpha, press_alpha);
  return 1;
}

// Changes the list's own glyphs even when group names no group; an existing group also gets both,
// and its header is repainted. Without an expanded glyph the collapsed one serves for both states.
int GroupList::SetGroupGlyphs(const Bytes& collapsed, const std::optional<Bytes>& expanded, int group) {
  collapsed_glyph_ = collapsed;
  expanded_glyph_ = expanded.value_or(collapsed);
  if (GroupRecord* g = Group(group)) {
    g->collapsed_glyph = collapsed_glyph_;
    g->expanded_glyph = expanded_glyph_;
    RepaintRow(group, 0);
  }
  return 1;
}

// Switching clicks off leaves the stored routine in place; switching them on replaces it, even
// with an empty one.
int GroupList::SetIconClickHandler(std::optional<int> enabled, std::function<void(int, int)> routine) {
  options_.icon_clicks = enabled.value_or(1);
  if (options_.icon_clicks) handlers_.icon = std::move(routine);
  return 1;
}

// A group that does not exist also gives 0.
int GroupList::IsGroupExpanded(int group) const {
  const GroupRecord* g = Group(group);
  return g && g->expanded ? 1 : 0;
}

// Columns count from 1. The result for a missing column is -1 because 0 is a real width, that of a
// column without room.
int GroupList::GetColumnWidth(int column) const {
  return column >= 1 && column <= ColumnCount() ? columns_[column - 1].width : -1;
}

}  // namespace controls::grouplist
