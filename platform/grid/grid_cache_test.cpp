/*
 * Checks that a grid saved as a table cache loads back equal, and that truncated, damaged, foreign
 * or forged bytes are refused with the target grid left as it was. SampleTable builds the usual
 * input; Walk finds the variable offsets in its serialized form, Put32 overwrites a field there,
 * and Reseal then repairs length and checksum so that the structural checks decide the result. The
 * global allocation operators are replaced for the whole test program, and two shared atomics
 * record the largest request while a loader call is being measured. Tracking must be switched on
 * just before that call and off straight after it.
 */
#include "platform/grid/grid_cache.hpp"
#include "platform/crypto/crc32.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>

#include "platform/fileio/fileio.hpp"
#include "platform/text/gbk_print.hpp"

// The largest single allocation while a loader runs: a forged count must
// not make the loader reserve memory the file does not back.
namespace {
// Both atomics have constant initialisers, so operator new can use them even when another static
// object allocates before main.
std::atomic<bool> g_tracking{false};
std::atomic<std::size_t> g_largest{0};

// Records the request size before trying malloc, so a huge request counts even if it then fails.
// Requests made directly through malloc do not pass through here and are not measured.
void* Allocate(std::size_t n) {
  if (g_tracking.load(std::memory_order_relaxed)) {
    std::size_t seen = g_largest.load(std::memory_order_relaxed);
    // A failed exchange reloads `seen` with the current maximum, so the loop tries again only
    // while n is still larger. With 100 stored, a request of 80 changes nothing and one of 300
    // stores 300.
    while (n > seen && !g_largest.compare_exchange_weak(seen, n)) {
    }
  }
  // operator new must return a non-null pointer even for zero bytes, while malloc(0) may return
  // null; hence at least one byte is asked for.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

// The operators have to be replaced as a set: memory from malloc must be released by free,
// whichever form of delete the compiler picks, including the sized ones.
void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace grid {
namespace {

namespace fs = std::filesystem;

// Colours hold red in the lowest byte and blue in the third, so 0x0000FF is red and 0x00FFFF is
// red plus green, which is yellow.
constexpr ColourRef kBand = 0xF0E0D0;
constexpr ColourRef kBandLight = 0xFAF5F0;
constexpr ColourRef kYellow = 0x00FFFF;
constexpr ColourRef kRed = 0x0000FF;
constexpr ColourRef kAccent = 0x996633;

// A finished statistics table as the driver saves it: the common frame,
// a header with groups, draw rows with marks, summary rows with typed
// values, the last row deleted.
GridModel SampleTable(int draws) {
  GridModel g;
  const int fixed = 3;
  // The frame is styled across 100 columns and cut to 33 further down, so the saved table has also
  // been through a column shrink. The merges made before the cut lie in columns 0 to 2 and are not
  // touched by it.
  g.SetColumnCount(100);
  const int rows = draws + 11;
  g.SetRowCount(rows);
  g.SetFixedColumns(fixed);
  g.SetFixedRows(2);
  g.SetRowHeight(0, 22);
  g.MergeCells(0, 0, 1, 0);
  g.WriteCell(0, 0, "期号");
  g.MergeCells(0, 1, 1, 1);
  g.WriteCell(0, 1, "奖号");
  g.SetFontName(0, 0, rows - 1, 99, "仿宋");
  g.SetTextColour(0, 0, 1, 99, 0xFFFFFF);
  g.SetTextColour(0, 0, rows - 1, fixed - 1, 0xFFFFFF);
  g.SetAlignment(0, 0, rows - 1, 99, HorizontalAlignment::kCentre);
  // Row 0 gets a height different from the rest, which gives the file more than one style to
  // store.
  g.SetFontHeight(0, 0, 0, 99, 14);
  g.SetFontHeight(1, 0, rows - 1, 99, 12);
  g.SetFontStyle(0, 0, rows - 1, 99, kFontBold);
  const char* titles[] = {"本  期  遗  漏", "上  期  遗  漏", "期 理论次数",    "期 实际次数",      "理 论 比 例 %",
                          "最 大 遗 漏 值", "最 大 连 续 值", "欲  出  几  率", "T a v r i n 概 率"};
  for (int i = 1; i <= 9; ++i) {
    g.MergeCells(rows - i, 0, rows - i, fixed - 1);
    // Titles run downwards from row rows - 9 to rows - 1, while the merges above are made from the
    // bottom up; over the whole loop both cover the same nine rows.
    g.WriteCell(rows - 10 + i, 0, titles[i - 1]);
  }

  // Header: the draw's own value, then three groups of ten digit columns.
  g.SetColumnCount(33);
  g.WriteCell(0, 2, "和值");
  g.SetBackColour(0, 2, 0, 2, kRed);  // a title cell with a colour of its own
  const char* groups[] = {"十  位   分   布", "百    位", "个    位"};
  for (int k = 0; k < 3; ++k) {
    // Groups start at columns 3, 13 and 23, so the last ends at column 32 and fills the 33 columns
    // exactly.
    const int first = 3 + 10 * k;
    g.MergeCells(0, first, 0, first + 9);
    g.WriteCell(0, first, groups[k]);
    for (int d = 0; d < 10; ++d) {
      g.WriteCell(1, first + d, d);
      g.SetColumnWidth(first + d, 20);
    }
    // The band covers draw and summary rows alike and has to come before the yellow and red marks,
    // which overwrite it in single cells.
    g.SetBackColour(2, first, rows - 1, first + 9, k % 2 ? kBand : kBandLight);
  }

  // Draw rows.
  for (int i = 1; i <= draws; ++i) {
    const int row = i + 1;
    g.WriteCell(row, 0, std::to_string(24000 + i));
    // The remainder is 0 to 899, so the number has three digits for every i and the indexing below
    // stays inside the string. Draw 1 gives 137: the sum cell holds 11, and the marks fall in
    // columns 4, 16 and 30.
    const std::string number = std::to_string(100 + (i * 37) % 900);
    g.WriteCell(row, 1, number);
    if (i % 7 == 0) g.SetBackColour(row, 1, row, 1, kRed);
    g.WriteCell(row, 2, (number[0] - '0') + (number[1] - '0') + (number[2] - '0'));
    for (int k = 0; k < 3; ++k) {
      const int column = 3 + 10 * k + (number[static_cast<std::size_t>(k)] - '0');
      g.WriteCell(row, column, number[static_cast<std::size_t>(k)] - '0');
      g.SetBackColour(row, column, row, column, kYellow);
    }
  }
  // An omission count: plain, dark blue.
  g.WriteCell(3, 4, 1);
  // Style 0 takes the bold off this one cell, so its style differs from its right-hand
  // neighbour's; the round trip test reads both back.
  g.SetFontStyle(3, 4, 3, 4, 0);
  g.SetTextColour(3, 4, 3, 4, 0x800000);

  // Summary rows with every kind of value.
  for (int c = 3; c < 33; ++c) {
    g.WriteCell(rows - 6, c, c % 5);
    g.WriteCell(rows - 9, c, c);
    // Float and double go through different overloads or conversions, so both kinds are stored:
    // column 5 reads back as "2.5" here and as "1.666666666667" in the next row.
    g.WriteCell(rows - 8, c, static_cast<float>(c) / 2);
    g.WriteCell(rows - 7, c, static_cast<double>(c) / 3);
    g.WriteCell(rows - 2, c, static_cast<double>(c) / 10);
    if (c % 4 == 0) g.SetBackColour(rows - 2, c, rows - 2, c, kRed);
  }
  // The explicit length 10 keeps the zero byte and what follows it; a text handled as a C string
  // anywhere on the way would come back as "nul".
  g.WriteCell(rows - 3, 10, std::string("nul\0inside", 10));
  g.SetFixedBackColour(kAccent);
  // Deleting the last row also takes its merged title with it, and row rows - 2 becomes the last.
  // Rows above keep their numbers, so tests can still count back from the built height.
  g.DeleteRow(rows - 1);
  return g;
}

// Where the counts of a saved file sit (format in grid_cache.hpp).
struct Layout {
  std::size_t rows = 20, columns = 24, fixed_rows = 28, fixed_columns = 32, font_count = 40;
  std::size_t widths = 0, merge_count = 0, first_merge = 0, run_count = 0, first_run = 0, texts = 0;
};

std::uint32_t Get32(const std::string& f, std::size_t at) {
  std::uint32_t v = 0;
  // Reads from the highest byte down, so 10 00 00 00 gives 16. Without the cast to unsigned char,
  // a byte of 0x80 or more could be sign-extended and set all the higher bits.
  for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(f[at + static_cast<std::size_t>(k)]);
  return v;
}

void Put32(std::string& f, std::size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) f[at + static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// Follows the counts without any bounds check, so it may be given only bytes straight from
// SerializeTableCache, before a forgery. With two font names of 4 bytes, widths start at 44 + 5 +
// 5 = 54; 33 columns and 16 rows take 196 bytes more, which puts the merge count at 250.
Layout Walk(const std::string& f) {
  Layout l;
  std::size_t at = l.font_count + 4;
  for (std::uint32_t i = 0; i < Get32(f, l.font_count); ++i) at += 1 + static_cast<unsigned char>(f[at]);
  l.widths = at;
  at += 4 * (Get32(f, l.rows) + Get32(f, l.columns));
  l.merge_count = at;
  l.first_merge = at + 4;
  at = l.first_merge + 16 * Get32(f, l.merge_count);
  l.run_count = at;
  l.first_run = at + 4;
  l.texts = l.first_run + 16 * Get32(f, l.run_count);
  return l;
}

// Makes the header agree with a changed body again, so that the loader's
// own checks, not the checksum, have to catch the change.
void Reseal(std::string& f) {
  Put32(f, 12, static_cast<std::uint32_t>(f.size() - kCacheHeaderSize));
  Put32(f, 16, crypto::Crc32(std::string_view(f).substr(kCacheHeaderSize)));
}

class TableCache : public ::testing::Test {
 protected:
  fs::path WriteRaw(std::string_view bytes, const char* name = "raw") {
    const fs::path file = dir_ / name;
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before its path is returned. Binary mode keeps line ends unchanged, and an existing
    // file of the same name is replaced.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

  // Must be declared before dir_, which is initialised from it.
  testsupport::TempFolder folder_{"grid-cache"};
  const fs::path dir_ = folder_.path();
};

TEST_F(TableCache, RoundTripIsCellForCellIdentical) {
  const GridModel table = SampleTable(60);
  const fs::path file = dir_ / "1";
  ASSERT_TRUE(table.SaveToFile(file));

  GridModel shown = SampleTable(5);  // the visible grid holds another table
  shown.SetCurrentCell(3, 3);
  ASSERT_EQ(shown.LoadFromFile(file), CacheLoadResult::kLoaded);
  EXPECT_EQ(shown, table);
  // The current cell was set to (3, 3) before loading; a load has to put it back at the start, as
  // it may lie outside the new table.
  EXPECT_EQ(shown.CurrentRow(), 0);

  // A few cells read back directly, not only through equality.
  const int built = 60 + 11;  // rows while the table was built; the last one was deleted
  const int rows = built - 1;
  EXPECT_EQ(shown.RowCount(), rows);
  EXPECT_EQ(shown.ColumnCount(), 33);
  EXPECT_EQ(shown.FixedRows(), 2);
  EXPECT_EQ(shown.FixedColumns(), 3);
  EXPECT_EQ(text::Gbk(shown.ReadCell(0, 3)), text::Gbk("十  位   分   布"));
  EXPECT_EQ(text::Gbk(shown.ReadCell(built - 9, 0)), text::Gbk("本  期  遗  漏"));
  EXPECT_EQ(shown.ReadCell(1, 12), "9");
  EXPECT_EQ(shown.ReadCell(built - 8, 5), "2.5");
  EXPECT_EQ(shown.ReadCell(built - 7, 5), "1.666666666667");
  EXPECT_EQ(shown.ReadCell(built - 3, 10), std::string_view("nul\0inside", 10));
  EXPECT_EQ(text::Gbk(shown.FontName(rows - 1, 20)), text::Gbk("仿宋"));
  EXPECT_EQ(shown.FontHeight(0, 20), 14);
  EXPECT_EQ(shown.FontStyle(3, 4), 0);
  EXPECT_EQ(shown.FontStyle(3, 5), kFontBold);
  EXPECT_EQ(shown.TextColour(3, 4), 0x800000u);
  EXPECT_EQ(shown.Alignment(9, 9), HorizontalAlignment::kCentre);
  EXPECT_EQ(shown.BackColour(0, 2), kRed);
  // This header cell has no colour of its own and shows the fixed-cell colour, unlike the title
  // cell checked just before it.
  EXPECT_EQ(shown.BackColour(0, 5), kAccent);
  // Column 13 belongs to the middle group. Column 12 or 16 would be red in this row, being a
  // multiple of 4.
  EXPECT_EQ(shown.BackColour(rows - 1, 13), kBand);
  EXPECT_EQ(shown.MergedRangeAt(0, 12), (CellRange{0, 3, 0, 12}));
  EXPECT_EQ(shown.MergedRangeAt(rows - 1, 2), (CellRange{rows - 1, 0, rows - 1, 2}));
  EXPECT_EQ(shown.ColumnWidth(3), 20);
  EXPECT_EQ(shown.ColumnWidth(2), kDefaultColumnWidth);
  EXPECT_EQ(shown.RowHeight(0), 22);

  // Saving the loaded grid gives the same bytes.
  EXPECT_EQ(SerializeTableCache(shown), fileio::ReadWholeFile(file).value());
}

TEST_F(TableCache, OddShapesRoundTrip) {
  GridModel rows_only;
  // Four rows and no columns make zero cells, so there are heights to store but nothing for runs
  // or texts to cover. Height 0 is the lowest the format allows.
  rows_only.SetRowCount(4);
  rows_only.SetRowHeight(2, 0);
  GridModel many_fonts;
  many_fonts.SetColumnCount(kMaxFontNames);
  many_fonts.SetRowCount(1);
  // Column 0 keeps the default name, so together with it the name table is filled to its limit.
  for (int c = 1; c < kMaxFontNames; ++c) {
    // Distinct names of up to the longest length.
    const std::string name = std::to_string(c) + std::string(kMaxFontNameBytes - 3 - static_cast<std::size_t>(c % 3),
                                                             static_cast<char>('a' + c % 26));
    ASSERT_TRUE(many_fonts.SetFontName(0, c, 0, c, name));
  }
  GridModel long_text;
  long_text.SetColumnCount(1);
  long_text.SetRowCount(1);
  // 70000 does not fit into 16 bits and takes a three-byte LEB128 length, F0 A2 04.
  long_text.WriteCell(0, 0, std::string(70000, 'x'));

  const GridModel empty;
  const GridModel* const grids[] = {&rows_only, &many_fonts, &long_text, &empty};
  for (const GridModel* g : grids) {
    // Loading into a filled grid shows that nothing of the old table survives, even when the new
    // one is empty.
    GridModel loaded = SampleTable(2);
    ASSERT_EQ(ParseTableCache(SerializeTableCache(*g), loaded), CacheLoadResult::kLoaded);
    EXPECT_EQ(loaded, *g);
  }
}

TEST_F(TableCache, SaveReplacesTheFileAtomically) {
  const fs::path file = dir_ / "7";
  ASSERT_TRUE(SampleTable(3).SaveToFile(file));
  const GridModel newer = SampleTable(4);
  ASSERT_TRUE(newer.SaveToFile(file));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1);  // no temporary file left beside it
  GridModel loaded;
  ASSERT_EQ(loaded.LoadFromFile(file), CacheLoadResult::kLoaded);
  EXPECT_EQ(loaded, newer);

  EXPECT_FALSE(newer.SaveToFile(dir_ / "no-such-folder" / "7"));

  // A table too large to be loaded again is not written at all.
  GridModel huge;
  huge.SetColumnCount(1);
  huge.SetRowCount(1);
  // The text alone uses up the whole limit, so header and counts push the file over it.
  huge.WriteCell(0, 0, std::string(kMaxCacheFileBytes, 'x'));
  EXPECT_EQ(SerializeTableCache(huge), "");
  EXPECT_FALSE(huge.SaveToFile(file));
  ASSERT_EQ(loaded.LoadFromFile(file), CacheLoadResult::kLoaded);
  // The refused save must also leave the earlier file in place, not an emptied one.
  EXPECT_EQ(loaded, newer);
}

TEST_F(TableCache, UnreadableOrForeignFilesLeaveTheGridAsItWas) {
  const GridModel before = SampleTable(4);
  GridModel g = before;

  std::string other_version = SerializeTableCache(before);
  // The checksum covers only the body, so changing the version needs no Reseal.
  Put32(other_version, 8, 2);

  const fs::path too_large = dir_ / "too-large";
  WriteRaw("x", "too-large");
  // Growing the file by resizing avoids building 64 MiB in memory; it ends one byte above the
  // limit.
  fs::resize_file(too_large, kMaxCacheFileBytes + 1);

  struct Case {
    const char* what;
    fs::path file;
    CacheLoadResult expected;
  };
  // The picture shares its first byte and line-end bytes with the cache magic and at 24 bytes is
  // longer than the header, so the letters in between must tell them apart. The "magic only" file
  // is the reverse case: right magic, but too short for a header.
  const Case cases[] = {
      {"missing file", dir_ / "missing", CacheLoadResult::kCannotRead},
      {"folder", dir_, CacheLoadResult::kCannotRead},
      {"empty file", WriteRaw("", "empty"), CacheLoadResult::kNotACacheFile},
      {"settings file", WriteRaw("[基本配置]\r\n显示期数=60\r\n", "ini"), CacheLoadResult::kNotACacheFile},
      {"picture", WriteRaw(std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x20\0\0\0\x20", 24), "png"),
       CacheLoadResult::kNotACacheFile},
      {"magic only", WriteRaw(std::string_view(SerializeTableCache(before)).substr(0, 8), "magic"),
       CacheLoadResult::kNotACacheFile},
      {"too large", too_large, CacheLoadResult::kNotACacheFile},
      {"newer format", WriteRaw(other_version, "v2"), CacheLoadResult::kUnsupportedVersion},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(g.LoadFromFile(c.file), c.expected) << c.what;
    EXPECT_EQ(g, before) << c.what;
  }
}

TEST_F(TableCache, FileTruncatedAtAnyByteIsRejected) {
  GridModel small;
  small.SetColumnCount(4);
  small.SetRowCount(3);
  small.SetFixedRows(1);
  small.MergeCells(0, 0, 0, 1);
  small.WriteCell(0, 0, "期号");
  small.WriteCell(2, 3, 2.5);
  small.SetFontName(0, 0, 2, 3, "仿宋");
  small.SetBackColour(1, 1, 2, 2, kYellow);
  const std::string bytes = SerializeTableCache(small);

  const GridModel before = SampleTable(3);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    GridModel g = before;
    const CacheLoadResult result = g.LoadFromFile(WriteRaw(std::string_view(bytes).substr(0, n)));
    // The exact result depends on where the cut falls, inside the header or after it, so only the
    // refusal is required.
    EXPECT_NE(result, CacheLoadResult::kLoaded) << n;
    EXPECT_EQ(g, before) << n;
  }
  GridModel g;
  ASSERT_EQ(g.LoadFromFile(WriteRaw(bytes)), CacheLoadResult::kLoaded);
  EXPECT_EQ(g, small);
  EXPECT_EQ(g.LoadFromFile(WriteRaw(bytes + '\0')), CacheLoadResult::kDamaged);  // trailing bytes
}

TEST_F(TableCache, EveryDamagedByteIsRejected) {
  const std::string bytes = SerializeTableCache(SampleTable(8));
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // Flips the lowest bit, the highest bit and all bits. None of the masks is zero, so the byte
    // really changes, and CRC-32 detects every change confined to one byte.
    for (unsigned char flip : {0x01, 0x80, 0xFF}) {
      std::string damaged = bytes;
      damaged[at] = static_cast<char>(damaged[at] ^ flip);
      GridModel g;
      const CacheLoadResult result = ParseTableCache(damaged, g);
      ASSERT_NE(result, CacheLoadResult::kLoaded) << at;
      // Bytes 0 to 11 are magic and version, which have results of their own; from 12 on come
      // length, checksum and body.
      if (at >= 12) {
        EXPECT_EQ(result, CacheLoadResult::kDamaged) << at;
      }
    }
  }
}

// Counts and lengths changed with a valid checksum: the structure itself
// has to be checked, and nothing is allocated for what the file lacks.
TEST_F(TableCache, ForgedCountsAndFieldsAreRejectedWithoutLargeAllocations) {
  const GridModel table = SampleTable(6);
  const std::string bytes = SerializeTableCache(table);
  const Layout l = Walk(bytes);
  const std::uint32_t rows = Get32(bytes, l.rows);
  const std::uint32_t columns = Get32(bytes, l.columns);
  ASSERT_EQ(rows, 16u);
  ASSERT_EQ(columns, 33u);
  // The overlap forgery copies the first merged range over the second, so two must exist.
  ASSERT_GE(Get32(bytes, l.merge_count), 2u);

  struct Forgery {
    std::string what;
    std::function<void(std::string&)> change;
  };
  std::vector<Forgery> forgeries;
  // Captures by value because the returned function outlives this call. The [&] forgeries refer to
  // locals of the test, which live until the loop has run.
  auto set32 = [](std::size_t at, std::uint32_t v) { return [at, v](std::string& f) { Put32(f, at, v); }; };
  const std::pair<const char*, std::size_t> counts[] = {{"rows", l.rows},
                                                        {"columns", l.columns},
                                                        {"font count", l.font_count},
                                                        {"merge count", l.merge_count},
                                                        {"run count", l.run_count}};
  for (const auto& [name, at] : counts) {
    const std::uint32_t v = Get32(bytes, at);
    // Covers none, one off either way, and values near the signed and unsigned 32-bit limits,
    // where a size computed as count times 4 or 16 in 32 bits would wrap round.
    for (std::uint32_t forged : {0u, v - 1, v + 1, 1024u, 1u << 20, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
      if (forged != v) forgeries.push_back({std::string(name) + " " + std::to_string(forged), set32(at, forged)});
    }
  }
  for (std::uint32_t forged : {rows + 1, 0xFFFFFFFFu}) forgeries.push_back({"fixed rows", set32(l.fixed_rows, forged)});
  for (std::uint32_t forged : {columns + 1, 0x80000000u}) {
    forgeries.push_back({"fixed columns", set32(l.fixed_columns, forged)});
  }
  forgeries.push_back({"a million cells", [&](std::string& f) {
                         Put32(f, l.rows, 1024);
                         Put32(f, l.columns, 1024);
                       }});
  forgeries.push_back({"too many cells", [&](std::string& f) {
                         // The product is 2^34, which is 0 in 32-bit arithmetic, so the cell count
                         // has to be computed or bounded in a wider way.
                         Put32(f, l.rows, 1u << 20);
                         Put32(f, l.columns, 1u << 14);
                       }});
  // As many cells as a grid may have, and one row more: the bytes are
  // checked before anything is allocated for them.
  forgeries.push_back({"the most cells a grid holds", [&](std::string& f) {
                         Put32(f, l.rows, kMaxCells / 128);
                         Put32(f, l.columns, 128);
                       }});
  forgeries.push_back({"a row beyond the most cells", [&](std::string& f) {
                         Put32(f, l.rows, kMaxCells / 128 + 1);
                         Put32(f, l.columns, 128);
                       }});
  forgeries.push_back({"the most rows", [&](std::string& f) {
                         Put32(f, l.rows, kMaxRows);
                         Put32(f, l.columns, 1);
                       }});
  forgeries.push_back({"font name length", [&](std::string& f) { f[l.font_count + 4] = '\xFF'; }});
  forgeries.push_back({"first font not the default", [&](std::string& f) { f[l.font_count + 5] ^= 1; }});
  forgeries.push_back({"column width", set32(l.widths, kMaxExtent + 1)});
  // Row heights follow the column widths, hence the step over 4 bytes per column.
  forgeries.push_back({"row height", set32(l.widths + 4 * columns, 0xFFFFFFFFu)});
  const std::size_t m0 = l.first_merge, m1 = l.first_merge + 16;
  forgeries.push_back({"overlapping merges", [&](std::string& f) { f.replace(m1, 16, f, m0, 16); }});
  // Rows count from 0, so with 16 rows the last valid index is 15 and 16 is the first bad one.
  forgeries.push_back({"merge past the last row", set32(m0 + 8, rows)});
  forgeries.push_back({"merge reversed", [&](std::string& f) {
                         Put32(f, m0, 1);
                         Put32(f, m0 + 8, 0);
                       }});
  forgeries.push_back({"merge of one cell", [&](std::string& f) {
                         Put32(f, m0 + 8, Get32(f, m0));
                         Put32(f, m0 + 12, Get32(f, m0 + 4));
                       }});
  const std::size_t r0 = l.first_run;
  forgeries.push_back({"run of no cells", set32(r0, 0)});
  // The table has 16 × 33 = 528 cells; this run claims 529.
  forgeries.push_back({"run past the last cell", set32(r0, rows * columns + 1)});
  forgeries.push_back({"font height 0", [&](std::string& f) { f[r0 + 12] = f[r0 + 13] = 0; }});
  // Indexes start at 0, so the name count itself is the first index without a name.
  forgeries.push_back({"font index", [&](std::string& f) { f[r0 + 14] = static_cast<char>(Get32(f, l.font_count)); }});
  // 0xCF clears bits 4 and 5 and leaves the style and the other flags as they were.
  forgeries.push_back({"alignment 0", [&](std::string& f) { f[r0 + 15] = static_cast<char>(f[r0 + 15] & 0xCF); }});
  forgeries.push_back({"reserved flag", [&](std::string& f) { f[r0 + 15] = static_cast<char>(f[r0 + 15] | 0x80); }});
  forgeries.push_back({"background without its flag", [&](std::string& f) {
                         f[r0 + 15] = static_cast<char>(f[r0 + 15] & ~0x40);
                         Put32(f, r0 + 4, 0x123456);
                       }});
  forgeries.push_back({"text length", [&](std::string& f) { f[l.texts] = 0x7F; }});
  // The first cell's length is a single byte, so replacing one byte swaps the whole length. Here
  // the fifth byte still has its continuation bit set, which asks for a sixth.
  forgeries.push_back({"endless text length", [&](std::string& f) { f.replace(l.texts, 1, "\xFF\xFF\xFF\xFF\xFF\x01"); }});
  // Five bytes are allowed, but the fifth holds bits 28 and up, and only its low four fit into 32
  // bits; 0x7F sets three more.
  forgeries.push_back({"text length beyond 32 bits", [&](std::string& f) { f.replace(l.texts, 1, "\xFF\xFF\xFF\xFF\x7F"); }});
  forgeries.push_back({"byte after the last text", [](std::string& f) { f.push_back('\0'); }});
  forgeries.push_back({"last text cut", [](std::string& f) { f.pop_back(); }});

  for (const Forgery& forgery : forgeries) {
    std::string forged = bytes;
    forgery.change(forged);
    Reseal(forged);
    // Copies and the forgery itself are made before tracking starts, and the expectations come
    // after it ends, so their allocations are not counted.
    GridModel g = table;
    g_largest = 0;
    g_tracking = true;
    const CacheLoadResult result = ParseTableCache(forged, g);
    g_tracking = false;
    EXPECT_EQ(result, CacheLoadResult::kDamaged) << forgery.what;
    EXPECT_EQ(g, table) << forgery.what;
    EXPECT_LT(g_largest.load(), 64u * 1024) << forgery.what;
  }

  // Consistent up to the cells, which the file does not hold: a quarter of
  // a million of them in a file of a few kilobytes.
  {
    GridModel big;
    big.SetColumnCount(256);
    big.SetRowCount(1024);
    std::string forged = SerializeTableCache(big);
    // Each empty text is one zero length byte, so 100 bytes serve 100 of the 262144 cells. Even
    // one byte reserved per cell would exceed the 64 KiB bound below.
    forged.resize(Walk(forged).texts + 100);
    Reseal(forged);
    GridModel g = table;
    g_largest = 0;
    g_tracking = true;
    const CacheLoadResult result = ParseTableCache(forged, g);
    g_tracking = false;
    EXPECT_EQ(result, CacheLoadResult::kDamaged);
    EXPECT_EQ(g, table);
    EXPECT_LT(g_largest.load(), 64u * 1024);
  }

  // The untouched file, resealed, still loads: the forgeries were the fault.
  std::string same = bytes;
  // Resealing unchanged bytes must give a loadable file; otherwise a mistake in Reseal could make
  // every forgery above appear to be caught.
  Reseal(same);
  GridModel g;
  EXPECT_EQ(ParseTableCache(same, g), CacheLoadResult::kLoaded);
}

}  // namespace
}  // namespace grid
