/*
 * Keeps buttons and their rectangles in two parallel vectors and turns pointer events, timer ticks
 * and program changes into small results that say what to repaint, hide, show or call back. In a
 * row or column each position derives from the button before it, so inserting, removing or hiding
 * a button lays out the whole bar again. Pointer moves make the button that is hit the hot one and
 * fill two fade slots, one in and one out, which ticks advance. Button numbers held as state are
 * shifted when buttons are inserted or removed.
 */
#include "controls/navbar/nav_bar_model.hpp"

#include <algorithm>

namespace controls::navbar {

namespace {

constexpr int kGap = 5;
constexpr double kEpsilon = 1e-7;

// A button number that follows its button when another one is inserted
// before it (by one up) or removed (gone: 0; after it: one down).
void FollowInsert(int& number, int inserted) {
  // Inserting before 3 turns 3 into 4 and leaves 2 alone; 0, meaning none, never moves because
  // insert positions start at 1.
  if (number >= inserted) ++number;
}
void FollowRemove(int& number, int removed) {
  if (number == removed) number = 0;
  else if (number > removed) --number;
}

}  // namespace

IntRect Truncated(const RectF& r) {
  const double x = r.x, y = r.y;
  // The far edges are summed before truncating: x 10.5 with width 20.5 gives right 31, not 30.
  return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + r.width), static_cast<int>(y + r.height)};
}

void NavBarModel::Reset(int default_width, int default_height, Orientation orientation, bool page_mode) {
  // Must come first, since it would wipe the settings stored below.
  Clear();
  default_width_ = default_width;
  default_height_ = default_height;
  orientation_ = orientation;
  page_mode_ = page_mode;
}

void NavBarModel::Clear() { *this = NavBarModel{}; }

// The pointer leads into the vector, so adding, removing or clearing buttons can invalidate it.
const Button* NavBarModel::At(int index) const { return Valid(index) ? &buttons_[index - 1] : nullptr; }

RectF NavBarModel::RectOf(int index) const { return Valid(index) ? rects_[index - 1] : RectF{}; }

IntRect NavBarModel::ButtonRect(int index) const { return Valid(index) ? Truncated(rects_[index - 1]) : IntRect{}; }

std::string NavBarModel::Caption(int index) const { return Valid(index) ? buttons_[index - 1].caption : std::string(); }

bool NavBarModel::IsChecked(int index) const { return Valid(index) && buttons_[index - 1].checked == 1; }
bool NavBarModel::IsHidden(int index) const { return Valid(index) && buttons_[index - 1].hidden; }
bool NavBarModel::IsDisabled(int index) const { return Valid(index) && buttons_[index - 1].disabled; }

int NavBarModel::Add(const NewButton& given, int insert_before) {
  if (insert_before != 0 && !Valid(insert_before)) return 0;
  Button b;
  if (!given.icon_file.empty()) b.icon_file = given.icon_file;
  else b.icon_bytes = given.icon_bytes;
  b.caption = given.caption;
  b.style = given.style;
  b.tooltip = given.tooltip;
  b.drop_down = given.drop_down;
  b.toggle = !page_mode_ && given.toggle;
  if (page_mode_ || b.toggle) b.checked = given.checked ? 1 : 0;
  if (page_mode_) b.hosted = given.hosted;
  // Only a negative size selects the default; 0 is kept as given.
  const float width = static_cast<float>(given.width >= 0 ? given.width : default_width_);
  const float height = static_cast<float>(given.height >= 0 ? given.height : default_height_);
  if (b.drop_down) {
    // With width 80 and a drop-down width of 13 the divider lies at 80 - 13 - 2 = 65.
    b.divider_offset = static_cast<int>(width - static_cast<float>(drop_down_width_) - 2.0f);
    b.drop_down_width = drop_down_width_;
  }

  int index = 0;
  if (insert_before != 0) {
    index = insert_before;
    buttons_.insert(buttons_.begin() + (index - 1), std::move(b));
    rects_.insert(rects_.begin() + (index - 1), RectF{0, 0, width, height});
    // The fades are shifted too, so a running highlight stays with its button; this precedes the
    // page selection below, which already uses the new number.
    for (int* n : {&under_pointer_, &hot_, &last_released_, &selected_page_, &fade_in_.button, &fade_out_.button})
      FollowInsert(*n, index);
    LayOut();
  } else {
    buttons_.push_back(std::move(b));
    rects_.push_back(RectF{0, 0, width, height});
    index = Count();
    // Appending moves no earlier button, so placing the new one is enough.
    Place(index);
  }
  if (page_mode_ && given.checked) {
    // Page mode allows one checked button, so the others are cleared before the new one is
    // selected.
    for (Button& other : buttons_) other.checked = 0;
    buttons_[index - 1].checked = 1;
    selected_page_ = index;
  }
  return index;
}

bool NavBarModel::Remove(int index) {
  if (!Valid(index)) return false;
  buttons_.erase(buttons_.begin() + (index - 1));
  rects_.erase(rects_.begin() + (index - 1));
  for (int* n : {&under_pointer_, &hot_, &last_released_, &selected_page_}) FollowRemove(*n, index);
  for (Fade* fade : {&fade_in_, &fade_out_}) {
    FollowRemove(fade->button, index);
    // A fade whose button is gone becomes idle instead of passing to the button that takes over
    // its number.
    if (fade->button == 0) fade->step = 0;
  }
  const int count = Count();
  // Separators keep their numbers, and those not between two remaining buttons go: with 3 buttons
  // left, 3 and above are dropped.
  std::erase_if(separators_, [count](int n) { return n >= count; });
  LayOut();
  return true;
}

void NavBarModel::AddSeparator(int after, bool gradient, std::uint32_t colour) {
  separators_.push_back(after);
  gradient_separators_ = gradient;
  separator_colour_ = colour;
}

bool NavBarModel::SetHidden(int index, bool hidden) {
  if (!Valid(index)) return false;
  Button& b = buttons_[index - 1];
  RectF& r = rects_[index - 1];
  // The size is saved only while visible; hiding twice would otherwise overwrite it with zero.
  if (!b.hidden) {
    b.saved_width = static_cast<int>(r.width);
    b.saved_height = static_cast<int>(r.height);
  }
  b.hidden = hidden;
  if (hidden) {
    r.width = 0;
    r.height = 0;
  } else if (b.saved_width >= 1) {
    r.width = static_cast<float>(b.saved_width);
    r.height = static_cast<float>(b.saved_height);
  }
  // With 80 pixel buttons in a row, hiding button 2 at x 85 moves button 3 from 170 to 90.
  LayOut();
  return true;
}

bool NavBarModel::SetDisabled(int index, bool disabled) {
  if (!Valid(index)) return false;
  buttons_[index - 1].disabled = disabled;
  return true;
}

bool NavBarModel::SetContent(int index, const std::string* caption, const std::string* icon_bytes,
                             const std::string* tooltip, std::string_view icon_file) {
  if (!Valid(index)) return false;
  Button& b = buttons_[index - 1];
  if (caption) b.caption = *caption;
  if (!icon_file.empty()) {
    b.icon_file = std::string(icon_file);
    b.icon_bytes.clear();
  } else if (icon_bytes) {
    b.icon_bytes = *icon_bytes;
  }
  if (tooltip) b.tooltip = *tooltip;
  return true;
}

CheckResult NavBarModel::SetChecked(int index, int value) {
  CheckResult result;
  if (!Valid(index)) return result;
  Button& b = buttons_[index - 1];
  if (b.disabled || b.hidden || (!page_mode_ && !b.toggle)) return result;
  result.applied = true;
  // A program check also counts as the last release, and unchecking resets it to none.
  last_released_ = value != 0 ? index : 0;
  result.paint = index;
  if (!page_mode_) {
    b.checked = value;
    return result;
  }
  for (Button& other : buttons_) other.checked = 0;
  b.checked = value;
  if (index != selected_page_ && value != 0) {
    if (Valid(selected_page_)) {
      // The old page must be read before the selection moves: going from 1 to 3 settles 1 and
      // hides its window, then answers click and show for 3.
      result.settle = selected_page_;
      result.hide = buttons_[selected_page_ - 1].hosted;
    }
    selected_page_ = index;
  }
  if (value != 0) {
    result.click = index;
    result.show = b.hosted;
  }
  return result;
}

void NavBarModel::Place(int index) {
  RectF& r = rects_[index - 1];
  // Any other orientation leaves the position untouched.
  if (orientation_ != Orientation::kRow && orientation_ != Orientation::kColumn) return;
  double along = 0;
  if (index > 1) {
    const RectF& before = rects_[index - 2];
    along = orientation_ == Orientation::kRow ? static_cast<double>(before.x) + before.width + kGap
                                              : static_cast<double>(before.y) + before.height + kGap;
  }
  if (orientation_ == Orientation::kRow) {
    r.x = static_cast<float>(along);
    r.y = 0;
  } else {
    r.x = 0;
    r.y = static_cast<float>(along);
  }
}

void NavBarModel::LayOut() {
  // Ascending order matters, because each button reads the finished rectangle of the one before.
  for (int i = 1; i <= Count(); ++i) Place(i);
}

int NavBarModel::HitTest(int x, int y) const {
  for (int i = 1; i <= Count(); ++i) {
    const RectF& r = rects_[i - 1];
    const double left = r.x, top = r.y, right = left + r.width, bottom = top + r.height;
    // A button at x 85 with width 80 is hit from 86 to 164. A hidden one has zero width, so no x
    // can hit it.
    if (x - left > kEpsilon && x - right < -kEpsilon && y - top >= -kEpsilon && y - bottom <= kEpsilon) {
      return buttons_[i - 1].disabled ? 0 : i;
    }
  }
  return 0;
}

int NavBarModel::FadeOutHot() {
  // There is only one fade-out slot, so a fade still running there is handed back before being
  // overwritten. Callers must change the hot button only afterwards.
  const int settle = fade_out_.Running() ? fade_out_.button : 0;
  fade_out_ = {hot_, 0};
  return settle;
}

MoveResult NavBarModel::OnMouseMove(int x, int y) {
  MoveResult result;
  under_pointer_ = HitTest(x, y);
  if (under_pointer_ >= 1 && under_pointer_ != hot_) {
    result.entered = under_pointer_;
    if (hot_ >= 1) {
      fade_in_ = {};
      result.settle = FadeOutHot();
    }
    hot_ = under_pointer_;
    fade_in_ = {under_pointer_, 0};
  } else if (under_pointer_ == 0 && hot_ >= 1) {
    // The pointer is over a gap or a disabled button: the highlight fades out and no button is
    // hot.
    fade_in_ = {};
    result.settle = FadeOutHot();
    hot_ = 0;
  }
  return result;
}

int NavBarModel::OnMouseLeave() {
  tracking_ = false;
  // A press that left the window ends here: its release is not heard, and
  // a later release brought in from outside is no click.
  button_down_ = false;
  fade_in_ = {};
  under_pointer_ = 0;
  int settle = 0;
  if (hot_ >= 1) settle = FadeOutHot();
  hot_ = 0;
  return settle;
}

TickResult NavBarModel::Tick() {
  TickResult result;
  if (fade_in_.Running()) {
    // Stepping before painting makes the first alpha 20 and the eighth 160.
    ++fade_in_.step;
    result.paints.push_back({fade_in_.button, true, FadeInAlpha(fade_in_.step)});
  }
  if (fade_out_.Running()) {
    ++fade_out_.step;
    result.paints.push_back({fade_out_.button, false, FadeOutAlpha(fade_out_.step)});
  }
  // Checked after stepping, so the last paint and the stop can arrive in the same result.
  if (!tracking_ && !fade_in_.Running() && !fade_out_.Running()) {
    fade_in_ = {};
    fade_out_ = {};
    result.stop_timer = true;
  }
  return result;
}

int NavBarModel::OnButtonDown(int x, int y) {
  // Ends the fade-in so that later ticks don't paint the highlight over the pressed look.
  fade_in_ = {};
  under_pointer_ = HitTest(x, y);
  button_down_ = true;
  return under_pointer_;
}

ReleaseResult NavBarModel::OnButtonUp(int x, int y) {
  ReleaseResult result;
  if (!button_down_) return result;
  button_down_ = false;
  // The release point alone picks the button; the pressed one is not remembered.
  const int s = HitTest(x, y);
  if (!Valid(s)) return result;
  Button& b = buttons_[s - 1];
  const RectF& r = rects_[s - 1];
  // With x 85, width 80 and divider 65, the drop-down part covers x 151 to 164; its top edge is
  // left out, unlike in the hit test.
  const bool on_drop_down = b.drop_down && x - (static_cast<double>(r.x) + b.divider_offset) > kEpsilon &&
                            x - (static_cast<double>(r.x) + r.width) < -kEpsilon && y - r.y > kEpsilon &&
                            y - (static_cast<double>(r.y) + r.height) <= kEpsilon;
  result.acted = true;
  if (on_drop_down) {
    // The drop-down part changes no checked state and is no click.
    result.drop = s;
    if (page_mode_) last_released_ = s;
    return result;
  }
  const bool was_checked = b.checked != 0;
  if (page_mode_) {
    last_released_ = s;
    for (Button& other : buttons_) other.checked = 0;
    b.checked = 1;
    if (Valid(selected_page_) && selected_page_ != s) {
      result.settle = selected_page_;
      result.hide = buttons_[selected_page_ - 1].hosted;
    }
  } else if (b.toggle) {
    // Only the lowest bit decides, so a stored 2 becomes 1 and a 3 becomes 0.
    b.checked = (b.checked & 1) == 0 ? 1 : 0;
  }
  hot_ = s;
  if (page_mode_ || (b.toggle && b.checked != 0)) result.paint_checked = s;
  else fade_in_ = {s, 0};
  // Both tests need the old selection, so it is updated last; releasing on the selected page again
  // answers neither show nor click.
  if (page_mode_ && s != selected_page_) result.show = b.hosted;
  if (!page_mode_ || (s != selected_page_ && !was_checked)) result.click = s;
  selected_page_ = s;
  return result;
}

}  // namespace controls::navbar
