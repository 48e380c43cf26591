// libFuzzer target for the table cache loader (the fuzzing build runs it).
//
// The first input byte picks how the rest is used:
//   0      the rest is a whole file, taken as it is (magic, version, length
//          and checksum checks);
//   other  the rest is a file body, given a valid header first, so that the
//          fuzzer gets past the checksum to the structural checks.
// Whatever loads must save and load again to an equal grid, and survive the
// grid's own operations.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/grid/grid.hpp"
#include "platform/grid/grid_cache.hpp"
#include "platform/crypto/crc32.hpp"

namespace {

void Put32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) s[at + static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

std::string WithHeader(std::string_view body) {
  std::string file("\x89GRD\r\n\x1A\n", 8);
  file.append(12, '\0');
  Put32(file, 8, grid::kCacheFormatVersion);
  Put32(file, 12, static_cast<std::uint32_t>(body.size()));
  Put32(file, 16, crypto::Crc32(body));
  file.append(body);
  return file;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string file = data[0] == 0 ? std::string(rest) : WithHeader(rest);

  grid::GridModel g;
  g.SetColumnCount(2);
  g.SetRowCount(2);
  g.WriteCell(1, 1, "before");
  const grid::GridModel before = g;
  if (grid::ParseTableCache(file, g) != grid::CacheLoadResult::kLoaded) {
    Check(g == before);
    return 0;
  }

  grid::GridModel again;
  Check(grid::ParseTableCache(grid::SerializeTableCache(g), again) == grid::CacheLoadResult::kLoaded);
  Check(again == g);

  // The loaded grid keeps its invariants through the operations the tables use.
  for (const grid::CellRange& m : g.MergedRanges()) Check(g.MergedRangeAt(m.last_row, m.last_column) == m);
  for (int r = 0; r < g.RowCount(); ++r) {
    for (int c = 0; c < g.ColumnCount(); ++c) {
      Check(g.FontName(r, c).size() <= grid::kMaxFontNameBytes);
      (void)g.BackColour(r, c);
    }
  }
  g.SetFontName(0, 0, g.RowCount() - 1, g.ColumnCount() - 1, "fuzz");
  if (g.ColumnCount() > 0) g.DeleteColumn(g.ColumnCount() / 2);
  if (g.RowCount() > 0) g.DeleteRow(0);
  g.MergeCells(0, 0, 1, 1);
  again.Reset();
  Check(grid::ParseTableCache(grid::SerializeTableCache(g), again) == grid::CacheLoadResult::kLoaded);
  Check(again == g);
  return 0;
}
