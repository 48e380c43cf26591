#include "platform/recorddb/record_table.hpp"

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
}

void RecordTable::Clear() {
  data_.clear();
  offsets_.assign(1, 0);
  deleted_.clear();
}

void RecordTable::Reserve(std::size_t records, std::size_t bytes) {
  data_.reserve(bytes);
  offsets_.reserve(records * field_names_.size() + 1);
  deleted_.reserve(records);
}

}  // namespace recorddb
