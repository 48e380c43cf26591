/*
 * Turns a GridModel into one checksummed byte image and back, and moves that image to and from
 * disk. The image is a header (magic, version, body length, CRC-32) followed by a body whose
 * sections are written and read in exactly the same order, so a change to one side needs the same
 * change to the other and a new format version. Saving serialises into a string and hands it to an
 * atomic file write. Loading checks the file size, then the header, then each body value against
 * the grid's limits, filling a separate grid that replaces the caller's only after the last byte
 * is accepted.
 */
#include "platform/grid/grid_cache.hpp"

#include "platform/crypto/crc32.hpp"

#include <array>
#include <cstring>
#include <system_error>

#include "platform/fileio/fileio.hpp"

namespace grid {

namespace {

// A copy whose line ends were converted no longer matches these bytes, so it is refused as
// kNotACacheFile. The array has no terminator: always use it with its sizeof.
constexpr char kMagic[8] = {'\x89', 'G', 'R', 'D', '\r', '\n', '\x1A', '\n'};

// Bytes of the fixed parts of the body.
constexpr std::uint64_t kStyleRunBytes = 4 + 4 + 4 + 2 + 1 + 1;
// 64-bit, like kStyleRunBytes, so that a count read from a file times the record size cannot wrap
// before it is compared with the bytes left.
constexpr std::uint64_t kMergeBytes = 4 * 4;

// The bytes go through unsigned char because a plain char of 0x80 or more could be sign-extended
// and spoil the higher bytes.
std::uint32_t ReadLe32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint32_t>(u[0]) | static_cast<std::uint32_t>(u[1]) << 8 |
         static_cast<std::uint32_t>(u[2]) << 16 | static_cast<std::uint32_t>(u[3]) << 24;
}

class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void U8(std::uint32_t v) { out_.push_back(static_cast<char>(v & 0xFF)); }
  void U16(std::uint32_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    out_.append(b, 2);
  }
  void U32(std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    out_.append(b, 4);
  }
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
  // 0x02. Zero still takes one byte, and ten bytes hold any 64-bit value.
  void Varint(std::uint64_t v) {
    char b[10];
    int n = 0;
    do {
      const auto low = static_cast<unsigned char>(v & 0x7F);
      v >>= 7;
      b[n++] = static_cast<char>(v ? low | 0x80 : low);
    } while (v);
    out_.append(b, static_cast<std::size_t>(n));
  }
  void Bytes(std::string_view s) { out_.append(s.data(), s.size()); }

 private:
  std::string& out_;
};

// Every read checks what is left; a failed read leaves the reader spent.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : p_(bytes.data()), left_(bytes.size()) {}
  std::size_t left() const { return left_; }

  bool U8(std::uint32_t& v) {
    if (left_ < 1) return Fail();
    v = static_cast<unsigned char>(*p_);
    Skip(1);
    return true;
  }
  bool U16(std::uint32_t& v) {
    if (left_ < 2) return Fail();
    v = static_cast<std::uint32_t>(static_cast<unsigned char>(p_[0])) |
        static_cast<std::uint32_t>(static_cast<unsigned char>(p_[1])) << 8;
    Skip(2);
    return true;
  }
  bool U32(std::uint32_t& v) {
    if (left_ < 4) return Fail();
    v = ReadLe32(p_);
    Skip(4);
    return true;
  }
  // LEB128 of a 32-bit value: at most 5 bytes, no bits beyond 32.
  bool Varint(std::uint32_t& v) {
    // 64 bits wide because the fifth byte reaches bits 28 to 34; a value that needs more than 32
    // is then seen and refused instead of being cut.
    std::uint64_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      std::uint32_t byte;
      if (!U8(byte)) return false;
      value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) {
        if (value > 0xFFFFFFFFu) return Fail();
        v = static_cast<std::uint32_t>(value);
        return true;
      }
    }
    return Fail();
  }
  // The view points into the caller's input, so whatever outlives that input must be copied out of
  // it. The length is compared before it is narrowed to size_t.
  bool Bytes(std::uint64_t n, std::string_view& s) {
    if (n > left_) return Fail();
    s = std::string_view(p_, static_cast<std::size_t>(n));
    Skip(static_cast<std::size_t>(n));
    return true;
  }

 private:
  void Skip(std::size_t n) {
    p_ += n;
    left_ -= n;
  }
  bool Fail() {
    left_ = 0;
    return false;
  }
  const char* p_;
  std::size_t left_;
};

}  // namespace


// Reads and writes the private state of GridModel.
class CacheCodec {
 public:
  // An empty string means the image would be larger than kMaxCacheFileBytes; a valid image has at
  // least its header.
  static std::string Serialize(const GridModel& g);
  // The out grid is assigned only when the result is kLoaded.
  static CacheLoadResult Parse(std::string_view bytes, GridModel& out);
};

std::string CacheCodec::Serialize(const GridModel& g) {
  std::string out;
  std::size_t text_bytes = 0;
  for (const GridModel::CellText& t : g.texts_) text_bytes += g.TextOf(t).size() + 1;
  // Only an estimate to save reallocations: one length byte per text and one style run per two
  // cells. A wrong guess costs time, not correctness.
  out.reserve(kCacheHeaderSize + 64 + 8 * (g.column_widths_.size() + g.row_heights_.size()) +
              kMergeBytes * g.merges_.size() + text_bytes + g.styles_.size() / 2 * kStyleRunBytes);
  out.append(kMagic, sizeof kMagic);
  out.append(kCacheHeaderSize - sizeof kMagic, '\0');  // version, length and checksum come last

  Writer w(out);
  w.U32(static_cast<std::uint32_t>(g.rows_));
  w.U32(static_cast<std::uint32_t>(g.columns_));
  w.U32(static_cast<std::uint32_t>(g.fixed_rows_));
  w.U32(static_cast<std::uint32_t>(g.fixed_columns_));
  w.U32(g.fixed_back_colour_);

  w.U32(static_cast<std::uint32_t>(g.font_names_.size()));
  for (const std::string& name : g.font_names_) {
    // One byte is enough for the length because kMaxFontNameBytes is 255.
    w.U8(static_cast<std::uint32_t>(name.size()));
    w.Bytes(name);
  }
  // No counts go in front: the reader takes them from the column and row counts above.
  for (int width : g.column_widths_) w.U32(static_cast<std::uint32_t>(width));
  for (int height : g.row_heights_) w.U32(static_cast<std::uint32_t>(height));

  w.U32(static_cast<std::uint32_t>(g.merges_.size()));
  for (const CellRange& m : g.merges_) {
    w.U32(static_cast<std::uint32_t>(m.first_row));
    w.U32(static_cast<std::uint32_t>(m.first_column));
    w.U32(static_cast<std::uint32_t>(m.last_row));
    w.U32(static_cast<std::uint32_t>(m.last_column));
  }

  // Neighbouring cells mostly share a style: write runs of equal styles.
  // The run count goes in front, so its place is kept and filled after.
  const std::size_t run_count_at = out.size();
  w.U32(0);
  std::uint32_t runs = 0;
  for (std::size_t i = 0; i < g.styles_.size();) {
    const GridModel::CellStyle& s = g.styles_[i];
    std::size_t end = i + 1;
    while (end < g.styles_.size() && g.styles_[end] == s) ++end;
    w.U32(static_cast<std::uint32_t>(end - i));
    w.U32(s.back);
    w.U32(s.text);
    w.U16(s.font_height);
    w.U8(s.font);
    w.U8(s.bits);
    ++runs;
    i = end;
  }
  // Patched by offset, not by pointer, since the appends in between may have moved the string's
  // buffer. Same low-byte-first order as U32.
  for (int k = 0; k < 4; ++k) out[run_count_at + k] = static_cast<char>((runs >> (8 * k)) & 0xFF);

  for (const GridModel::CellText& cell : g.texts_) {
    const std::string_view t = g.TextOf(cell);
    // An empty cell still writes a zero byte, which the reader relies on when it demands at least
    // one byte per cell.
    w.Varint(t.size());
    w.Bytes(t);
  }

  const std::size_t body = out.size() - kCacheHeaderSize;
  if (out.size() > kMaxCacheFileBytes) return {};
  std::string header;
  Writer h(header);
  h.U32(kCacheFormatVersion);
  h.U32(static_cast<std::uint32_t>(body));
  h.U32(crypto::Crc32(std::string_view(out).substr(kCacheHeaderSize)));
  // Replaces as many bytes as it inserts, so the body stays where the checksum saw it.
  out.replace(sizeof kMagic, header.size(), header);
  return out;
}

CacheLoadResult CacheCodec::Parse(std::string_view bytes, GridModel& out) {
  // The size test comes first: it keeps the magic comparison and the header reads below inside the
  // input.
  if (bytes.size() < kCacheHeaderSize || bytes.size() > kMaxCacheFileBytes ||
      std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    return CacheLoadResult::kNotACacheFile;
  }
  // Tested before length and checksum, so that another version is reported as such and not as
  // damage.
  if (ReadLe32(bytes.data() + 8) != kCacheFormatVersion) return CacheLoadResult::kUnsupportedVersion;
  const std::string_view body = bytes.substr(kCacheHeaderSize);
  if (ReadLe32(bytes.data() + 12) != body.size() || ReadLe32(bytes.data() + 16) != crypto::Crc32(body)) {
    return CacheLoadResult::kDamaged;
  }

  constexpr CacheLoadResult kDamaged = CacheLoadResult::kDamaged;
  Reader r(body);
  std::uint32_t rows, columns, fixed_rows, fixed_columns, fixed_back;
  if (!r.U32(rows) || !r.U32(columns) || !r.U32(fixed_rows) || !r.U32(fixed_columns) || !r.U32(fixed_back)) {
    return kDamaged;
  }
  // The product of two 32-bit values fits in 64 bits, so it is exact even for absurd counts.
  const std::uint64_t cells = std::uint64_t{rows} * columns;
  if (rows > static_cast<std::uint32_t>(kMaxRows) || columns > static_cast<std::uint32_t>(kMaxColumns) ||
      cells > static_cast<std::uint64_t>(kMaxCells) || fixed_rows > rows || fixed_columns > columns) {
    return kDamaged;
  }
  // What must still follow whatever the content: sizes, two counts and at
  // least one length byte per cell. Checked before anything is allocated.
  if (r.left() < 4 * (std::uint64_t{rows} + columns) + 4 + 4 + 4 + cells) return kDamaged;

  // Everything is built here, so each early return below leaves the caller's grid as it was.
  GridModel g;
  g.rows_ = static_cast<int>(rows);
  g.columns_ = static_cast<int>(columns);
  g.fixed_rows_ = static_cast<int>(fixed_rows);
  g.fixed_columns_ = static_cast<int>(fixed_columns);
  g.fixed_back_colour_ = fixed_back;

  std::uint32_t font_count;
  if (!r.U32(font_count) || font_count < 1 || font_count > kMaxFontNames) return kDamaged;
  g.font_names_.clear();
  for (std::uint32_t i = 0; i < font_count; ++i) {
    std::uint32_t length;
    std::string_view name;
    if (!r.U8(length) || !r.Bytes(length, name)) return kDamaged;
    g.font_names_.emplace_back(name);
  }
  // A new cell's style refers to font 0, so that place must hold the default name.
  if (g.font_names_[0] != kDefaultFontName) return kDamaged;

  // Repeated because the font names took an unknown share of the bytes. For 10 rows of 5 columns,
  // 60 bytes of sizes, two counts of 4 and 50 text lengths make 118.
  if (r.left() < 4 * (std::uint64_t{rows} + columns) + 4 + 4 + cells) return kDamaged;
  g.column_widths_.resize(columns);
  for (int& width : g.column_widths_) {
    std::uint32_t v;
    if (!r.U32(v) || v > static_cast<std::uint32_t>(kMaxExtent)) return kDamaged;
    width = static_cast<int>(v);
  }
  g.row_heights_.resize(rows);
  for (int& height : g.row_heights_) {
    std::uint32_t v;
    if (!r.U32(v) || v > static_cast<std::uint32_t>(kMaxExtent)) return kDamaged;
    height = static_cast<int>(v);
  }

  std::uint32_t merge_count;
  if (!r.U32(merge_count) || merge_count * kMergeBytes > r.left()) return kDamaged;
  if (merge_count > 0) {
    // One flag per cell finds overlaps without comparing ranges in pairs. As the first cell met
    // twice ends the load, the marking visits no more than the grid's cells plus one.
    std::vector<bool> covered(static_cast<std::size_t>(cells));
    g.merges_.reserve(merge_count);
    for (std::uint32_t i = 0; i < merge_count; ++i) {
      std::uint32_t r1, c1, r2, c2;
      if (!r.U32(r1) || !r.U32(c1) || !r.U32(r2) || !r.U32(c2)) return kDamaged;
      // A single-cell range is refused too, since merges_ never holds one.
      if (r1 > r2 || c1 > c2 || r2 >= rows || c2 >= columns || (r1 == r2 && c1 == c2)) return kDamaged;
      for (std::uint32_t row = r1; row <= r2; ++row) {
        for (std::uint32_t column = c1; column <= c2; ++column) {
          const std::size_t at = std::size_t{row} * columns + column;
          if (covered[at]) return kDamaged;  // overlaps an earlier range
          covered[at] = true;
        }
      }
      g.merges_.push_back(
          {static_cast<int>(r1), static_cast<int>(c1), static_cast<int>(r2), static_cast<int>(c2)});
    }
  }

  std::uint32_t run_count;
  // Each run covers at least one cell, so more runs than cells cannot be right.
  if (!r.U32(run_count) || run_count > cells || run_count * kStyleRunBytes + cells > r.left()) return kDamaged;
  // The allocator leaves these styles unset; the runs below must fill every one.
  g.styles_.resize(static_cast<std::size_t>(cells));
  std::size_t filled = 0;
  for (std::uint32_t i = 0; i < run_count; ++i) {
    std::uint32_t length, back, text, height, font, bits;
    if (!r.U32(length) || !r.U32(back) || !r.U32(text) || !r.U16(height) || !r.U8(font) || !r.U8(bits)) {
      return kDamaged;
    }
    const std::uint32_t align = (bits & GridModel::CellStyle::kAlignMask) >> GridModel::CellStyle::kAlignShift;
    const bool own_back = (bits & GridModel::CellStyle::kOwnBack) != 0;
    // The length is compared with the cells still open, which avoids an overflowing sum. Bits
    // 0x61, for example, pass: own background, alignment 2 (centre), bold. A background colour
    // without its flag must be 0, or cells that look alike would compare as different.
    if (length < 1 || length > cells - filled || height < 1 || height > static_cast<std::uint32_t>(kMaxFontHeight) ||
        font >= font_count || (bits & 0x80) || align < 1 || align > 3 || (!own_back && back != 0)) {
      return kDamaged;
    }
    GridModel::CellStyle s;
    s.back = back;
    s.text = text;
    s.font_height = static_cast<std::uint16_t>(height);
    s.font = static_cast<std::uint8_t>(font);
    s.bits = static_cast<std::uint8_t>(bits);
    std::fill_n(g.styles_.begin() + static_cast<std::ptrdiff_t>(filled), length, s);
    filled += length;
  }
  // Runs that stop short would leave styles with indeterminate values.
  if (filled != cells) return kDamaged;

  // Zeroed first because SetText looks at the old size byte: a stray 0xFF there would make it
  // release a spilled text that does not exist.
  g.texts_.assign(static_cast<std::size_t>(cells), GridModel::CellText{});
  for (std::uint64_t i = 0; i < cells; ++i) {
    std::uint32_t length;
    std::string_view s;
    if (!r.Varint(length) || !r.Bytes(length, s)) return kDamaged;
    g.SetText(g.texts_[static_cast<std::size_t>(i)], s);
  }
  if (r.left() != 0) return kDamaged;

  // The current cell comes out as (0, 0), since nothing above sets it in the new grid.
  out = std::move(g);
  return CacheLoadResult::kLoaded;
}

std::string SerializeTableCache(const GridModel& grid) { return CacheCodec::Serialize(grid); }

CacheLoadResult ParseTableCache(std::string_view bytes, GridModel& grid) { return CacheCodec::Parse(bytes, grid); }

bool GridModel::SaveToFile(const std::filesystem::path& file) const {
  const std::string bytes = SerializeTableCache(*this);
  // For an image over the size limit the write is not attempted, so an existing file stays as it
  // is.
  return !bytes.empty() && fileio::WriteFileAtomically(file, bytes);
}

CacheLoadResult GridModel::LoadFromFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return CacheLoadResult::kCannotRead;
  // Checked before reading, so that an oversized file is not pulled into memory.
  if (size > kMaxCacheFileBytes) return CacheLoadResult::kNotACacheFile;
  const std::optional<std::string> bytes = fileio::ReadWholeFile(file);
  if (!bytes) return CacheLoadResult::kCannotRead;
  return ParseTableCache(*bytes, *this);
}

}  // namespace grid
