#include "platform/recorddb/record_table.hpp"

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
    if (values[i].size() > kMaxFieldBytes) return false;
    added += values[i].size();
  }
  if (data_.size() + added > std::numeric_limits<std::uint32_t>::max()) return false;
  for (std::size_t i = 0; i < fields; ++i) {
    if (i < values.size()) data_.append(values[i]);
    offsets_.push_back(static_cast<std::uint32_t>(data_.size()));
  }
  deleted_.push_back(0);
  numbers_.Drop();
  return true;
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

std::span<const std::int16_t> RecordTable::ThreeDigitNumbers(std::size_t field) const {
  if (numbers_.field != field) {
    numbers_.numbers.resize(record_count());
    for (std::size_t r = 0; r < record_count(); ++r) {
      const std::string_view text = Field(r, field);
      int number = -1;
      if (text.size() == 3) {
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
  if (numbers_.generation == 0) numbers_.generation = last.fetch_add(1, std::memory_order_relaxed) + 1;
  return numbers_.generation;
}

void RecordTable::Reserve(std::size_t records, std::size_t bytes) {
  data_.reserve(bytes);
  offsets_.reserve(records * field_names_.size() + 1);
  deleted_.reserve(records);
}

}  // namespace recorddb
