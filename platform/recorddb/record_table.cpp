/*
 * Keeps all text in one run of bytes, with a leading zero offset and then the end of each field,
 * and one mark per record; every change must keep these three in step. UnmarkedAmong picks the
 * places that Extract can copy into a new table. Changes drop numbers_, which the const calls
 * ThreeDigitNumbers and generation fill again when next asked.
 */
#include "platform/recorddb/record_table.hpp"

#include <algorithm>
#include <atomic>
#include <limits>

namespace recorddb {

RecordTable::RecordTable(std::vector<std::string> field_names) : field_names_(std::move(field_names)) {}

std::size_t RecordTable::FieldIndex(std::string_view name) const {
  for (std::size_t i = 0; i < field_names_.size(); ++i) {
    if (field_names_[i] == name) return i;
  }
  return std::string_view::npos;
}

bool RecordTable::Append(std::span<const std::string_view> values) {
  const std::size_t fields = field_names_.size();
  std::size_t added = 0;
  for (std::size_t i = 0; i < fields && i < values.size(); ++i) {
    // Both size checks come before the first write, so a refused record leaves the table as it
    // was. Surplus values are not measured, as they are not stored.
    if (values[i].size() > kMaxFieldBytes) return false;
    added += values[i].size();
  }
  if (data_.size() + added > std::numeric_limits<std::uint32_t>::max()) return false;
  for (std::size_t i = 0; i < fields; ++i) {
    if (i < values.size()) data_.append(values[i]);
    // A missing value repeats the last offset and so reads as empty: with three fields, {"073",
    // "2026001"} on an empty table gives offsets 0, 3, 10, 10.
    offsets_.push_back(static_cast<std::uint32_t>(data_.size()));
  }
  deleted_.push_back(0);
  numbers_.Drop();
  return true;
}

std::vector<std::uint32_t> RecordTable::UnmarkedAmong(std::span<const std::uint8_t> keep) const {
  const std::size_t records = std::min(keep.size(), record_count());
  std::vector<std::uint32_t> places(records);
  // Without a branch: which records a filter keeps follows no pattern.
  std::size_t count = 0;
  for (std::size_t r = 0; r < records; ++r) {
    // The place stays only if count moves on: keep {1, 0, 1} without marks writes 0, then 1, then
    // 2 over the 1, leaving {0, 2}.
    places[count] = static_cast<std::uint32_t>(r);
    count += static_cast<unsigned>(keep[r] != 0) & static_cast<unsigned>(deleted_[r] == 0);
  }
  places.resize(count);
  return places;
}

RecordTable RecordTable::Extract(std::span<const std::uint32_t> records, std::span<const std::size_t> columns,
                                 std::vector<std::string> names) const {
  // There must be as many names as columns: names set the copy's field count, while its offsets
  // are laid out by columns.
  RecordTable copy(std::move(names));
  const std::size_t fields = field_names_.size();
  // Every field in order: a record's texts lie together, one copy each.
  bool whole = columns.size() == fields;
  for (std::size_t i = 0; whole && i < columns.size(); ++i) whole = columns[i] == i;
  // Sized first, then filled: one allocation for each part of the copy.
  std::size_t bytes = 0;
  for (std::uint32_t r : records) {
    const std::uint32_t *at = &offsets_[r * fields];
    if (whole) {
      bytes += at[fields] - at[0];
    } else {
      for (std::size_t c : columns) bytes += at[c + 1] - at[c];
    }
  }
  copy.data_.resize(bytes);
  copy.offsets_.resize(records.size() * columns.size() + 1);
  copy.deleted_.resize(records.size());
  // Through locals: a byte written may be any member of either table.
  const Texts source = texts();
  const std::uint8_t *marks = deleted_.data();
  std::uint8_t *copy_marks = copy.deleted_.data();
  char *text = copy.data_.data();
  std::uint32_t *offset = copy.offsets_.data() + 1;
  std::uint32_t end = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::uint32_t *at = source.offsets + records[i] * fields;
    copy_marks[i] = marks[records[i]];
    if (whole) {
      std::copy_n(source.data + at[0], at[fields] - at[0], text + end);
      // Shifts the ends to the new start: offsets 10, 13, 20, 23 with end at 5 become 8, 15, 18.
      for (std::size_t f = 1; f <= fields; ++f) *offset++ = end + (at[f] - at[0]);
      end += at[fields] - at[0];
      continue;
    }
    for (std::size_t c : columns) {
      const std::uint32_t length = at[c + 1] - at[c];
      std::copy_n(source.data + at[c], length, text + end);
      end += length;
      *offset++ = end;
    }
  }
  return copy;
}

void RecordTable::Purge() {
  const std::size_t fields = field_names_.size();
  std::string data;
  std::vector<std::uint32_t> offsets{0};
  std::vector<std::uint8_t> deleted;
  data.reserve(data_.size());
  for (std::size_t r = 0; r < deleted_.size(); ++r) {
    if (deleted_[r]) continue;
    for (std::size_t f = 0; f < fields; ++f) {
      // Field reads the old buffers, so they are replaced only after the loop.
      data.append(Field(r, f));
      offsets.push_back(static_cast<std::uint32_t>(data.size()));
    }
    deleted.push_back(0);
  }
  data_ = std::move(data);
  offsets_ = std::move(offsets);
  deleted_ = std::move(deleted);
  numbers_.Drop();
}

void RecordTable::Clear() {
  data_.clear();
  offsets_.assign(1, 0);
  deleted_.clear();
  numbers_.Drop();
}

// The span views the kept vector, so use it before the table changes or another field is asked
// for.
std::span<const std::int16_t> RecordTable::ThreeDigitNumbers(std::size_t field) const {
  if (numbers_.field != field) {
    numbers_.numbers.resize(record_count());
    for (std::size_t r = 0; r < record_count(); ++r) {
      const std::string_view text = Field(r, field);
      int number = -1;
      if (text.size() == 3) {
        // Unsigned arithmetic turns a byte below '0' into a huge number, so one comparison with 9
        // rules out both sides: 'a' gives 49, while "073" gives 0, 7, 3 and so 73.
        const unsigned a = static_cast<unsigned char>(text[0]) - unsigned{'0'};
        const unsigned b = static_cast<unsigned char>(text[1]) - unsigned{'0'};
        const unsigned c = static_cast<unsigned char>(text[2]) - unsigned{'0'};
        if (a <= 9 && b <= 9 && c <= 9) number = static_cast<int>(a * 100 + b * 10 + c);
      }
      numbers_.numbers[r] = static_cast<std::int16_t>(number);
    }
    numbers_.field = field;
  }
  return numbers_.numbers;
}

std::uint64_t RecordTable::generation() const {
  static std::atomic<std::uint64_t> last{0};
  // Stamps start at 1 because 0 means none. Different stamps do not prove different content: a
  // copy made before the first call takes its own.
  if (numbers_.generation == 0) numbers_.generation = last.fetch_add(1, std::memory_order_relaxed) + 1;
  return numbers_.generation;
}

void RecordTable::Reserve(std::size_t records, std::size_t bytes) {
  data_.reserve(bytes);
  // One more for the leading zero. The field names must already be set for this to be enough.
  offsets_.reserve(records * field_names_.size() + 1);
  deleted_.reserve(records);
}

}  // namespace recorddb
