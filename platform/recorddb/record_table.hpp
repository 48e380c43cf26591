#pragma once
// The records of one database held in memory: a list of named text fields
// and the records in order, each with its delete mark. The field texts of
// all records share one buffer, so opening a large history is a handful of
// allocations and reading a field is two array lookups.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace recorddb {

class RecordTable {
 public:
  RecordTable() = default;
  explicit RecordTable(std::vector<std::string> field_names);

  const std::vector<std::string>& field_names() const { return field_names_; }
  std::size_t field_count() const { return field_names_.size(); }
  std::size_t record_count() const { return deleted_.size(); }

  // 0-based field index of a name, or npos.
  std::size_t FieldIndex(std::string_view name) const;

  // The field texts as they lie, for loops over many records: a copy of
  // it held in a local stays in registers while the loop writes bytes,
  // where the table's own members would be read again after every byte
  // written.
  struct Texts {
    const char* data;
    const char* end;  // past the last text byte
    const std::uint32_t* offsets;
    std::size_t fields;
    std::string_view Field(std::size_t record, std::size_t field) const {
      const std::size_t i = record * fields + field;
      return std::string_view(data + offsets[i], offsets[i + 1] - offsets[i]);
    }
  };
  Texts texts() const { return {data_.data(), data_.data() + data_.size(), offsets_.data(), field_names_.size()}; }

  // 0-based record and field; both must be in range.
  std::string_view Field(std::size_t record, std::size_t field) const { return texts().Field(record, field); }

  // Appends a record; missing trailing values are empty, surplus values are
  // dropped. False (nothing appended) when a value is longer than a field
  // can hold.
  bool Append(std::span<const std::string_view> values);
  bool Append(std::initializer_list<std::string_view> values) {
    return Append(std::span<const std::string_view>(values.begin(), values.size()));
  }

  bool IsDeleted(std::size_t record) const { return deleted_[record] != 0; }
  void SetDeleted(std::size_t record, bool deleted) {
    deleted_[record] = deleted ? 1 : 0;
    numbers_.Drop();
  }

  // Per record, the number 0-999 that the field's text spells when it is
  // three digits, otherwise -1. Worked out on the first call after a change
  // and kept with the table: the statistics walk the same history for every
  // table they build. Every change of the table drops it.
  std::span<const std::int16_t> ThreeDigitNumbers(std::size_t field) const;

  // A stamp of the content, unique in the process: a table keeps its stamp
  // until it changes and takes a new one after every change, and a copy
  // shares it while both stay alike. Figures worked out from a table and
  // kept with its stamp are then never taken for another content.
  std::uint64_t generation() const;

  // The places (0-based) of the unmarked records r with keep[r] non-zero
  // (none past the end of `keep`), in order.
  std::vector<std::uint32_t> UnmarkedAmong(std::span<const std::uint8_t> keep) const;

  // A new table of the records at `records` (places, in that order, each
  // with its delete mark) with the fields `columns` (indices of this
  // table's fields) under the names `names`.
  RecordTable Extract(std::span<const std::uint32_t> records, std::span<const std::size_t> columns,
                      std::vector<std::string> names) const;

  // The bytes of every field text together.
  std::size_t text_bytes() const { return data_.size(); }

  // Removes the records marked deleted; the others keep their order.
  void Purge();
  // Removes every record; the fields stay.
  void Clear();

  void Reserve(std::size_t records, std::size_t bytes);

  // The longest text a field can hold (the file stores 16-bit lengths).
  static constexpr std::size_t kMaxFieldBytes = 0xFFFF;

  // The content: the kept numbers follow from it.
  friend bool operator==(const RecordTable& a, const RecordTable& b) {
    return a.field_names_ == b.field_names_ && a.data_ == b.data_ && a.offsets_ == b.offsets_ &&
           a.deleted_ == b.deleted_;
  }

 private:
  struct KeptNumbers {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t field = kNone;  // the field they are of, kNone when dropped
    std::vector<std::int16_t> numbers;
    std::uint64_t generation = 0;  // 0: none taken since the last change
    void Drop() {
      field = kNone;
      generation = 0;
    }
  };

  std::vector<std::string> field_names_;
  std::string data_;
  // Field i of record r spans offsets_[r*F+i] .. offsets_[r*F+i+1].
  std::vector<std::uint32_t> offsets_{0};
  std::vector<std::uint8_t> deleted_;
  mutable KeptNumbers numbers_;
};

}  // namespace recorddb
