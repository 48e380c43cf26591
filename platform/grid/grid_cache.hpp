#pragma once
// The table cache file: a finished grid as the table driver saves it and
// loads it into the visible grid. The format is the program's own.
//
// Format version 1. Integers are unsigned and little-endian.
//
//   Header, 20 bytes:
//     0   8  magic 89 47 52 44 0D 0A 1A 0A ("\x89GRD\r\n\x1A\n")
//     8   4  format version (1)
//    12   4  body length: the bytes after the header; the file is exactly
//            header + body, so a truncated file is caught at once
//    16   4  CRC-32 (the zlib / IEEE 802.3 one) of the body
//   Body:
//     u32 rows, u32 columns, u32 fixed rows, u32 fixed columns
//     u32 fixed-cell background colour
//     u32 font name count F (1 … 256), then F × (u8 length, GBK bytes);
//         name 0 is always the default font "宋体"
//     columns × u32 column width, then rows × u32 row height (0 … 32767)
//     u32 merged range count M, then M × (u32 first row, u32 first column,
//         u32 last row, u32 last column): inside the grid, at least two
//         cells each, no two overlapping
//     u32 style run count S, then S runs, each:
//         u32 cells in the run (at least 1), u32 background colour,
//         u32 text colour, u16 font height (1 … 1000), u8 font name index,
//         u8 flags: bits 0-3 font style, bits 4-5 alignment (1 left,
//         2 centre, 3 right), bit 6 the cell has its own background colour
//         (the background field is 0 without it), bit 7 zero
//       The runs cover the rows × columns cells row by row, exactly.
//     Cell texts, row by row: per cell a LEB128 byte length (at most 5
//       bytes), then that many GBK bytes.
//   Nothing follows the last text.
//
// The loader checks every count and length against the bytes that are
// really there before it allocates anything, so a forged count costs no
// memory; any inconsistency rejects the whole file.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/grid/grid.hpp"

namespace grid {

inline constexpr std::uint32_t kCacheFormatVersion = 1;
inline constexpr std::size_t kCacheHeaderSize = 20;
// A real table file is a few tens of kilobytes; anything larger than this
// is not one of ours and is not even read.
inline constexpr std::uintmax_t kMaxCacheFileBytes = 64u << 20;

// The file's bytes for the grid; empty when the grid would not fit into
// kMaxCacheFileBytes (SaveToFile then fails rather than write a file that
// could not be loaded).
std::string SerializeTableCache(const GridModel& grid);

// Replaces `grid` with the table in `bytes`; on failure `grid` is unchanged.
CacheLoadResult ParseTableCache(std::string_view bytes, GridModel& grid);

}  // namespace grid
