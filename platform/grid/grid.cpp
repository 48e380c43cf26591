#include "platform/grid/grid.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <tuple>

#include "platform/text/number_format.hpp"

namespace grid {

namespace {

// Significant digits of the two real types as the grid shows them.
constexpr int kSingleDigits = 6;
constexpr int kDoubleDigits = 13;

bool IsSingleCell(const CellRange& r) { return r.first_row == r.last_row && r.first_column == r.last_column; }

bool Overlap(const CellRange& a, const CellRange& b) {
  return a.first_row <= b.last_row && b.first_row <= a.last_row && a.first_column <= b.last_column &&
         b.first_column <= a.last_column;
}

// A merged range after rows (rows = true) or columns first..last of the
// grid are deleted; false when the range is gone or has become a single
// cell. The part before the deleted lines stays, the part after moves back
// by their count.
bool ShrinkAround(CellRange& range, bool rows, int first, int last) {
  int& from = rows ? range.first_row : range.first_column;
  int& to = rows ? range.last_row : range.last_column;
  const int count = last - first + 1;
  if (from > last) {
    from -= count;
    to -= count;
  } else if (to >= first) {
    to = to > last ? to - count : first - 1;
    from = std::min(from, first);
    if (to < from) return false;
  }
  return !IsSingleCell(range);
}

// Cuts merged ranges back to a grid of the given size.
void ClipMerges(std::vector<CellRange>& merges, int rows, int columns) {
  std::erase_if(merges, [&](CellRange& m) {
    if (m.first_row >= rows || m.first_column >= columns) return true;
    m.last_row = std::min(m.last_row, rows - 1);
    m.last_column = std::min(m.last_column, columns - 1);
    return IsSingleCell(m);
  });
}

// The text of a double that is a whole number or a number of tenths below
// 10^12 in magnitude, as the 13-digit general form writes it: such a value
// is the double nearest to k / 10 for a whole k of at most 13 digits, so
// its shortest form at 13 digits is k / 10 itself, written in fixed
// notation without trailing zeros. The statistics' summary rows write
// nothing else, and this costs a small fraction of the general conversion.
// The length of the text in `buffer`; 0, for any other value.
std::size_t FormatTenths(double value, char (&buffer)[24]) {
  if (!(std::fabs(value) < 1e12)) return 0;
  const double scaled = value * 10.0;
  const auto k = static_cast<long long>(scaled);
  if (static_cast<double>(k) != scaled || static_cast<double>(k) / 10.0 != value) return 0;
  char* end = buffer;
  if (k % 10 == 0) {
    end = std::to_chars(buffer, buffer + sizeof buffer, k / 10).ptr;  // 0 for either zero
  } else {
    if (k < 0) *end++ = '-';
    const long long magnitude = k < 0 ? -k : k;
    end = std::to_chars(end, buffer + sizeof buffer, magnitude / 10).ptr;
    *end++ = '.';
    *end++ = static_cast<char>('0' + magnitude % 10);
  }
  return static_cast<std::size_t>(end - buffer);
}

bool FitsLimits(long long rows, long long columns) {
  return rows >= 0 && columns >= 0 && rows <= kMaxRows && columns <= kMaxColumns && rows * columns <= kMaxCells;
}

}  // namespace

GridModel::GridModel() { font_names_.emplace_back(kDefaultFontName); }

void GridModel::Reset() {
  // The cell storage is kept for the next table, which is built into the
  // same grid with about as many cells.
  CellVector<CellText> texts = std::move(texts_);
  CellVector<CellStyle> styles = std::move(styles_);
  *this = GridModel();
  texts.clear();
  styles.clear();
  texts_ = std::move(texts);
  styles_ = std::move(styles);
}

// --- Shape ---------------------------------------------------------------

bool GridModel::SetRowCount(int rows) {
  if (!FitsLimits(rows, columns_)) return false;
  if (rows == rows_) return true;
  const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_);
  if (cells < texts_.size()) {
    ReleaseTexts(cells, texts_.size() - cells);
    texts_.resize(cells);
    styles_.resize(cells);
  } else {
    AddCells(cells);
  }
  row_heights_.resize(static_cast<std::size_t>(rows), kDefaultRowHeight);
  rows_ = rows;
  ClipMerges(merges_, rows_, columns_);
  fixed_rows_ = std::min(fixed_rows_, rows_);
  KeepCurrentCellInside();
  return true;
}

bool GridModel::SetColumnCount(int columns) {
  if (!FitsLimits(rows_, columns)) return false;
  if (columns == columns_) return true;
  const std::size_t cells = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns);
  const auto old_width = static_cast<std::size_t>(columns_);
  const auto new_width = static_cast<std::size_t>(columns);
  if (columns < columns_) {
    // Fewer columns: each row moves down into place, in the storage it has
    // (a table's header cuts the frame's columns down on every build).
    for (int r = 0; r < rows_; ++r) ReleaseTexts(Index(r, columns), old_width - new_width);
    for (int r = 1; r < rows_; ++r) {
      const std::size_t from = Index(r, 0);
      const std::size_t to = static_cast<std::size_t>(r) * new_width;
      std::copy_n(texts_.begin() + static_cast<std::ptrdiff_t>(from), new_width,
                  texts_.begin() + static_cast<std::ptrdiff_t>(to));
      std::copy_n(styles_.begin() + static_cast<std::ptrdiff_t>(from), new_width,
                  styles_.begin() + static_cast<std::ptrdiff_t>(to));
    }
    texts_.resize(cells);
    styles_.resize(cells);
  } else {
    // More columns: in place, in the storage Reset kept (the header grows
    // the frame's fixed columns to the table's on every build). Each row
    // moves up into place from the last down, so no row is overwritten
    // before it has moved; the cells resize added past the old cells are
    // already new ones, so only the new cells of the rows that lay within
    // the old cells are cleared.
    const std::size_t old_cells = texts_.size();
    AddCells(cells);
    for (int r = rows_ - 1; r > 0; --r) {
      const std::size_t from = static_cast<std::size_t>(r) * old_width;
      const std::size_t to = static_cast<std::size_t>(r) * new_width;
      std::memmove(&texts_[to], &texts_[from], old_width * sizeof(CellText));
      std::memmove(&styles_[to], &styles_[from], old_width * sizeof(CellStyle));
    }
    for (int r = 0; r < rows_; ++r) {
      const std::size_t begin = static_cast<std::size_t>(r) * new_width + old_width;
      if (begin >= old_cells) break;
      ClearCells(begin, std::min(static_cast<std::size_t>(r + 1) * new_width, old_cells));
    }
  }
  column_widths_.resize(static_cast<std::size_t>(columns), kDefaultColumnWidth);
  columns_ = columns;
  ClipMerges(merges_, rows_, columns_);
  fixed_columns_ = std::min(fixed_columns_, columns_);
  KeepCurrentCellInside();
  return true;
}

void GridModel::AddCells(std::size_t cells) {
  const std::size_t first = texts_.size();
  texts_.resize(cells);
  styles_.resize(cells);
  ClearCells(first, cells);
}

void GridModel::ClearCells(std::size_t first, std::size_t last) {
  if (first >= last) return;
  // The empty text is all zero bytes; the style is copied from the first
  // cleared cell, doubling up to a run of kRun cells, then run by run. The
  // library copies blocks of a run's size with vector loops.
  constexpr std::size_t kRun = 64;
  const std::size_t count = last - first;
  for (std::size_t i = first; i < last; i += kRun) {
    std::memset(&texts_[i], 0, std::min(kRun, last - i) * sizeof(CellText));
  }
  CellStyle* styles = &styles_[first];
  styles[0] = CellStyle::Default();
  const std::size_t run_size = std::min(kRun, count);
  std::size_t run = 1;
  while (run < run_size) {
    const std::size_t more = std::min(run, run_size - run);
    std::memcpy(styles + run, styles, more * sizeof(CellStyle));
    run += more;
  }
  for (std::size_t i = run; i < count; i += run) {
    std::memcpy(styles + i, styles, std::min(run, count - i) * sizeof(CellStyle));
  }
}

void GridModel::SetFixedRows(int rows) { fixed_rows_ = std::clamp(rows, 0, rows_); }

void GridModel::SetFixedColumns(int columns) { fixed_columns_ = std::clamp(columns, 0, columns_); }

bool GridModel::IsFixedCell(int row, int column) const {
  return Inside(row, column) && (row < fixed_rows_ || column < fixed_columns_);
}

bool GridModel::DeleteRow(int row) {
  if (row < 0 || row >= rows_) return false;
  const auto first = static_cast<std::ptrdiff_t>(Index(row, 0));
  ReleaseTexts(Index(row, 0), static_cast<std::size_t>(columns_));
  texts_.erase(texts_.begin() + first, texts_.begin() + first + columns_);
  styles_.erase(styles_.begin() + first, styles_.begin() + first + columns_);
  row_heights_.erase(row_heights_.begin() + row);
  --rows_;
  std::erase_if(merges_, [row](CellRange& m) { return !ShrinkAround(m, true, row, row); });
  if (row < fixed_rows_) --fixed_rows_;
  KeepCurrentCellInside();
  return true;
}

bool GridModel::DeleteColumn(int column) { return DeleteColumns(column, column) == 1; }

int GridModel::DeleteColumns(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, columns_ - 1);
  if (first > last) return 0;
  const auto width = static_cast<std::size_t>(columns_);
  const auto head = static_cast<std::size_t>(first);  // cells before the range in a row
  const auto gone = static_cast<std::size_t>(last - first + 1);
  const std::size_t tail = width - head - gone;  // cells after it
  for (int r = 0; r < rows_; ++r) ReleaseTexts(Index(r, first), gone);
  // One pass that closes the gap in every row: each row's two parts move
  // back into place, never over a cell still to be moved.
  const auto move = [this](std::size_t to, std::size_t from, std::size_t cells) {
    if (cells == 0 || to == from) return;
    std::memmove(texts_.data() + to, texts_.data() + from, cells * sizeof(CellText));
    std::memmove(styles_.data() + to, styles_.data() + from, cells * sizeof(CellStyle));
  };
  std::size_t to = 0;
  for (std::size_t from = 0; from < texts_.size(); from += width) {
    move(to, from, head);
    move(to + head, from + head + gone, tail);
    to += head + tail;
  }
  texts_.resize(to);
  styles_.resize(to);
  column_widths_.erase(column_widths_.begin() + first, column_widths_.begin() + last + 1);
  columns_ -= static_cast<int>(gone);
  std::erase_if(merges_, [first, last](CellRange& m) { return !ShrinkAround(m, false, first, last); });
  if (first < fixed_columns_) fixed_columns_ -= std::min(fixed_columns_, last + 1) - first;
  KeepCurrentCellInside();
  return static_cast<int>(gone);
}

// --- Sizes ---------------------------------------------------------------

int GridModel::RowHeight(int row) const {
  return row >= 0 && row < rows_ ? row_heights_[static_cast<std::size_t>(row)] : 0;
}

int GridModel::ColumnWidth(int column) const {
  return column >= 0 && column < columns_ ? column_widths_[static_cast<std::size_t>(column)] : 0;
}

bool GridModel::SetRowHeight(int row, int height) {
  if (row < 0 || row >= rows_) return false;
  row_heights_[static_cast<std::size_t>(row)] = std::clamp(height, 0, kMaxExtent);
  return true;
}

bool GridModel::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= columns_) return false;
  column_widths_[static_cast<std::size_t>(column)] = std::clamp(width, 0, kMaxExtent);
  return true;
}

// --- Cell text -----------------------------------------------------------

void GridModel::SpillText(CellText& cell, std::string_view text) {
  std::uint32_t spill;
  if (cell.size == CellText::kSpilled) {
    std::memcpy(&spill, cell.bytes, sizeof spill);
  } else if (!free_spills_.empty()) {
    spill = free_spills_.back();
    free_spills_.pop_back();
  } else {
    spill = static_cast<std::uint32_t>(spills_.size());
    spills_.emplace_back();
  }
  spills_[spill].assign(text.data(), text.size());
  std::memcpy(cell.bytes, &spill, sizeof spill);
  cell.size = CellText::kSpilled;
}

void GridModel::ReleaseSpill(CellText& cell) {
  std::uint32_t spill;
  std::memcpy(&spill, cell.bytes, sizeof spill);
  free_spills_.push_back(spill);
  cell.size = 0;
}

void GridModel::ReleaseTexts(std::size_t first, std::size_t count) {
  if (spills_.size() == free_spills_.size()) return;  // no cell holds a spilled text
  for (std::size_t i = first; i < first + count; ++i) ReleaseText(texts_[i]);
}

bool GridModel::WriteCell(int row, int column, std::string_view text) {
  if (!Inside(row, column)) return false;
  SetText(texts_[Index(row, column)], text);
  return true;
}

void GridModel::WriteMarkedCells(int row, std::span<const MarkedCell> cells) {
  if (row < 0 || row >= rows_) return;
  const std::size_t first = Index(row, 0);
  for (const MarkedCell& cell : cells) {
    if (cell.column < 0 || cell.column >= columns_) continue;
    const std::size_t i = first + static_cast<std::size_t>(cell.column);
    SetText(texts_[i], cell.text);
    styles_[i].back = cell.back;
    styles_[i].bits |= CellStyle::kOwnBack;
  }
}

bool GridModel::WriteCell(int row, int column, int value) { return WriteCell(row, column, static_cast<long long>(value)); }

bool GridModel::WriteCell(int row, int column, long long value) {
  if (!Inside(row, column)) return false;
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  SetText(texts_[Index(row, column)], std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
  return true;
}

bool GridModel::WriteCell(int row, int column, float value) {
  if (!Inside(row, column)) return false;
  return WriteFormatted(row, column, text::FormatNumber(static_cast<double>(value), kSingleDigits));
}

bool GridModel::WriteCell(int row, int column, double value) {
  if (!Inside(row, column)) return false;
  char buffer[24];
  if (const std::size_t length = FormatTenths(value, buffer)) return WriteFormatted(row, column, {buffer, length});
  return WriteFormatted(row, column, text::FormatNumber(value, kDoubleDigits));
}

bool GridModel::WriteFormatted(int row, int column, std::string_view text) {
  SetText(texts_[Index(row, column)], text);
  return true;
}

// --- Colours and fonts ---------------------------------------------------

bool GridModel::Clamp(int& first_row, int& first_column, int& last_row, int& last_column) const {
  first_row = std::max(first_row, 0);
  first_column = std::max(first_column, 0);
  last_row = std::min(last_row, rows_ - 1);
  last_column = std::min(last_column, columns_ - 1);
  return first_row <= last_row && first_column <= last_column;
}

template <class Change>
void GridModel::ForEachStyle(int first_row, int first_column, int last_row, int last_column, Change change) {
  if (!Clamp(first_row, first_column, last_row, last_column)) return;
  // Four cells a step: the bands and the frame's styles cover most of a
  // table's cells on every build.
  const int width = last_column - first_column + 1;
  for (int r = first_row; r <= last_row; ++r) {
    CellStyle* cell = &styles_[Index(r, first_column)];
    int c = 0;
    for (; c + 4 <= width; c += 4) {
      change(cell[c]);
      change(cell[c + 1]);
      change(cell[c + 2]);
      change(cell[c + 3]);
    }
    for (; c < width; ++c) change(cell[c]);
  }
}

void GridModel::SetBackColour(int first_row, int first_column, int last_row, int last_column, ColourRef colour) {
  if (first_row == last_row && first_column == last_column) {
    // One cell, as the rows mark a draw's columns: without the range's clamps.
    if (!Inside(first_row, first_column)) return;
    CellStyle& s = styles_[Index(first_row, first_column)];
    s.back = colour;
    s.bits |= CellStyle::kOwnBack;
    return;
  }
  ForEachStyle(first_row, first_column, last_row, last_column, [colour](CellStyle& s) {
    s.back = colour;
    s.bits |= CellStyle::kOwnBack;
  });
}

void GridModel::SetTextColour(int first_row, int first_column, int last_row, int last_column, ColourRef colour) {
  ForEachStyle(first_row, first_column, last_row, last_column, [colour](CellStyle& s) { s.text = colour; });
}

bool GridModel::SetFontName(int first_row, int first_column, int last_row, int last_column, std::string_view name) {
  if (name.size() > kMaxFontNameBytes) return false;
  if (!Clamp(first_row, first_column, last_row, last_column)) return true;  // nothing to change
  const int index = InternFontName(name);
  if (index < 0) return false;
  const auto font = static_cast<std::uint8_t>(index);
  ForEachStyle(first_row, first_column, last_row, last_column, [font](CellStyle& s) { s.font = font; });
  return true;
}

bool GridModel::SetFontHeight(int first_row, int first_column, int last_row, int last_column, int height) {
  if (height < 1 || height > kMaxFontHeight) return false;
  const auto h = static_cast<std::uint16_t>(height);
  ForEachStyle(first_row, first_column, last_row, last_column, [h](CellStyle& s) { s.font_height = h; });
  return true;
}

void GridModel::SetFontStyle(int first_row, int first_column, int last_row, int last_column, int style) {
  const auto bits = static_cast<std::uint8_t>(style & kFontStyleMask);
  ForEachStyle(first_row, first_column, last_row, last_column, [bits](CellStyle& s) {
    s.bits = static_cast<std::uint8_t>((s.bits & ~kFontStyleMask) | bits);
  });
}

bool GridModel::SetAlignment(int first_row, int first_column, int last_row, int last_column,
                             HorizontalAlignment alignment) {
  const int value = static_cast<int>(alignment);
  if (value < 1 || value > 3) return false;
  const auto bits = static_cast<std::uint8_t>(value << CellStyle::kAlignShift);
  ForEachStyle(first_row, first_column, last_row, last_column, [bits](CellStyle& s) {
    s.bits = static_cast<std::uint8_t>((s.bits & ~CellStyle::kAlignMask) | bits);
  });
  return true;
}

bool GridModel::SetStyle(int first_row, int first_column, int last_row, int last_column, const RangeStyle& style) {
  if (style.font_name && style.font_name->size() > kMaxFontNameBytes) return false;
  if (style.font_height && (*style.font_height < 1 || *style.font_height > kMaxFontHeight)) return false;
  if (style.alignment && (static_cast<int>(*style.alignment) < 1 || static_cast<int>(*style.alignment) > 3)) {
    return false;
  }
  if (!Clamp(first_row, first_column, last_row, last_column)) return true;  // nothing to change
  int font = -1;
  if (style.font_name) {
    font = InternFontName(*style.font_name);
    if (font < 0) return false;
  }
  // Each setting of the font height, font and bits as a mask of the bits
  // it replaces and their new value; the text colour is written whole.
  CellStyle value{0, 0, 0, 0, 0};
  CellStyle keep{0, 0, 0xFFFF, 0xFF, 0xFF};
  if (style.font_height) {
    value.font_height = static_cast<std::uint16_t>(*style.font_height);
    keep.font_height = 0;
  }
  if (font >= 0) {
    value.font = static_cast<std::uint8_t>(font);
    keep.font = 0;
  }
  std::uint8_t bits = 0;
  if (style.font_style) {
    bits |= static_cast<std::uint8_t>(*style.font_style & kFontStyleMask);
    keep.bits = static_cast<std::uint8_t>(keep.bits & ~kFontStyleMask);
  }
  if (style.alignment) {
    bits |= static_cast<std::uint8_t>(static_cast<int>(*style.alignment) << CellStyle::kAlignShift);
    keep.bits = static_cast<std::uint8_t>(keep.bits & ~CellStyle::kAlignMask);
  }
  value.bits = bits;
  // The font height, font and bits lie in the style's last four bytes:
  // they change as one word.
  constexpr std::size_t kTail = offsetof(CellStyle, font_height);
  static_assert(kTail + sizeof(std::uint32_t) == sizeof(CellStyle));
  std::uint32_t keep_tail;
  std::uint32_t value_tail;
  std::memcpy(&keep_tail, reinterpret_cast<const char*>(&keep) + kTail, sizeof keep_tail);
  std::memcpy(&value_tail, reinterpret_cast<const char*>(&value) + kTail, sizeof value_tail);
  const auto change_tail = [keep_tail, value_tail](CellStyle& s) {
    char* tail = reinterpret_cast<char*>(&s) + kTail;
    std::uint32_t word;
    std::memcpy(&word, tail, sizeof word);
    word = (word & keep_tail) | value_tail;
    std::memcpy(tail, &word, sizeof word);
  };
  if (!style.text_colour) {
    ForEachStyle(first_row, first_column, last_row, last_column, change_tail);
  } else {
    const ColourRef text = *style.text_colour;
    ForEachStyle(first_row, first_column, last_row, last_column, [change_tail, text](CellStyle& s) {
      s.text = text;
      change_tail(s);
    });
  }
  return true;
}

ColourRef GridModel::BackColour(int row, int column) const {
  if (!Inside(row, column)) return kDefaultBackColour;
  const CellStyle& s = styles_[Index(row, column)];
  if (s.bits & CellStyle::kOwnBack) return s.back;
  return row < fixed_rows_ || column < fixed_columns_ ? fixed_back_colour_ : kDefaultBackColour;
}

bool GridModel::HasOwnBackColour(int row, int column) const {
  return Inside(row, column) && (styles_[Index(row, column)].bits & CellStyle::kOwnBack) != 0;
}

ColourRef GridModel::TextColour(int row, int column) const {
  return Inside(row, column) ? styles_[Index(row, column)].text : kDefaultTextColour;
}

std::string_view GridModel::FontName(int row, int column) const {
  return Inside(row, column) ? std::string_view(font_names_[styles_[Index(row, column)].font]) : kDefaultFontName;
}

int GridModel::FontHeight(int row, int column) const {
  return Inside(row, column) ? styles_[Index(row, column)].font_height : kDefaultFontHeight;
}

int GridModel::FontStyle(int row, int column) const {
  return Inside(row, column) ? styles_[Index(row, column)].Style() : 0;
}

HorizontalAlignment GridModel::Alignment(int row, int column) const {
  return Inside(row, column) ? styles_[Index(row, column)].Align() : HorizontalAlignment::kLeft;
}

int GridModel::InternFontName(std::string_view name) {
  for (std::size_t i = 0; i < font_names_.size(); ++i) {
    if (font_names_[i] == name) return static_cast<int>(i);
  }
  if (font_names_.size() >= kMaxFontNames) DropUnusedFontNames();
  if (font_names_.size() >= kMaxFontNames) return -1;
  font_names_.emplace_back(name);
  return static_cast<int>(font_names_.size() - 1);
}

void GridModel::DropUnusedFontNames() {
  bool used[kMaxFontNames] = {};
  used[0] = true;
  for (const CellStyle& s : styles_) used[s.font] = true;
  std::uint8_t renumbered[kMaxFontNames] = {};
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < font_names_.size(); ++i) {
    if (!used[i]) continue;
    renumbered[i] = static_cast<std::uint8_t>(kept.size());
    kept.push_back(std::move(font_names_[i]));
  }
  font_names_ = std::move(kept);
  for (CellStyle& s : styles_) s.font = renumbered[s.font];
}

// --- Merged ranges -------------------------------------------------------

bool GridModel::MergeCells(int first_row, int first_column, int last_row, int last_column) {
  if (!Clamp(first_row, first_column, last_row, last_column)) return false;
  const CellRange range{first_row, first_column, last_row, last_column};
  std::erase_if(merges_, [&range](const CellRange& m) { return Overlap(m, range); });
  if (!IsSingleCell(range)) merges_.push_back(range);
  return true;
}

std::optional<CellRange> GridModel::MergedRangeAt(int row, int column) const {
  for (const CellRange& m : merges_) {
    if (m.Contains(row, column)) return m;
  }
  return std::nullopt;
}

// --- Current cell --------------------------------------------------------

bool GridModel::SetCurrentCell(int row, int column) {
  if (!Inside(row, column)) return false;
  current_row_ = row;
  current_column_ = column;
  return true;
}

void GridModel::KeepCurrentCellInside() {
  current_row_ = std::clamp(current_row_, 0, std::max(rows_ - 1, 0));
  current_column_ = std::clamp(current_column_, 0, std::max(columns_ - 1, 0));
}

// --- Comparison ----------------------------------------------------------

bool operator==(const GridModel& a, const GridModel& b) {
  if (a.rows_ != b.rows_ || a.columns_ != b.columns_ || a.fixed_rows_ != b.fixed_rows_ ||
      a.fixed_columns_ != b.fixed_columns_ || a.fixed_back_colour_ != b.fixed_back_colour_ ||
      a.row_heights_ != b.row_heights_ || a.column_widths_ != b.column_widths_) {
    return false;
  }
  for (std::size_t i = 0; i < a.texts_.size(); ++i) {
    if (a.TextOf(a.texts_[i]) != b.TextOf(b.texts_[i])) return false;
  }
  for (std::size_t i = 0; i < a.styles_.size(); ++i) {
    const GridModel::CellStyle& x = a.styles_[i];
    const GridModel::CellStyle& y = b.styles_[i];
    if (x.back != y.back || x.text != y.text || x.font_height != y.font_height || x.bits != y.bits ||
        a.font_names_[x.font] != b.font_names_[y.font]) {
      return false;
    }
  }
  auto sorted = [](std::vector<CellRange> m) {
    std::sort(m.begin(), m.end(), [](const CellRange& x, const CellRange& y) {
      return std::tie(x.first_row, x.first_column, x.last_row, x.last_column) <
             std::tie(y.first_row, y.first_column, y.last_row, y.last_column);
    });
    return m;
  };
  return sorted(a.merges_) == sorted(b.merges_);
}

}  // namespace grid
