#include "stats/core/engine/row_transpose.hpp"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "stats/core/engine/vector_forms.hpp"

namespace stats::walk {

namespace {

// One round of a 64 x 64 bit-matrix transpose over words held N to a
// vector: swaps the blocks of J bits across the diagonal (m masks the lower
// half of each 2J bits). Words J apart lie in different vectors for J of N
// or more, and in one vector below that, where a shuffle pairs them.
template <int N, int J>
[[gnu::always_inline]] inline void TransposeRound(WordVector<N> (&v)[64 / N], std::uint64_t m) {
  using V = WordVector<N>;
  if constexpr (J >= N) {
    constexpr int kApart = J / N;
    for (int base = 0; base < 64 / N; base += 2 * kApart) {
      for (int k = base; k < base + kApart; ++k) {
        const V t = ((v[k] >> J) ^ v[k + kApart]) & m;
        v[k + kApart] ^= t;
        v[k] ^= t << J;
      }
    }
  } else {
    // Word i of a vector pairs with word i ^ J; the lower of the two takes
    // the exchange.
    using Lanes = std::conditional_t<N == 2, std::int64_t __attribute__((vector_size(16))),
                                     std::int64_t __attribute__((vector_size(32)))>;
    Lanes partner, lower;
    for (int i = 0; i < N; ++i) {
      partner[i] = i ^ J;
      lower[i] = (i & J) == 0 ? -1 : 0;
    }
    for (int k = 0; k < 64 / N; ++k) {
      const V t = ((v[k] >> J) ^ __builtin_shuffle(v[k], partner)) & m & reinterpret_cast<V>(lower);
      v[k] ^= (t << J) | __builtin_shuffle(t, partner);
    }
  }
}

// Bit c of word r moves to bit r of word c: six rounds over vectors of N
// words, about 500 operations for the 64 words with four words a vector.
template <int N>
[[gnu::always_inline]] inline void Transpose64(std::uint64_t (&a)[64]) {
  using V = WordVector<N>;
  // The words are read a vector at a time in the first round and written
  // so in the last: a copy of the whole would be a string move, which
  // starts slowly.
  V v[64 / N];
  constexpr int kHalf = 32 / N;  // the first round pairs vector k with k + kHalf
  for (int k = 0; k < kHalf; ++k) {
    V low, high;
    std::memcpy(&low, a + N * k, sizeof low);
    std::memcpy(&high, a + N * (k + kHalf), sizeof high);
    const V t = ((low >> 32) ^ high) & 0x00000000FFFFFFFFull;
    v[k + kHalf] = high ^ t;
    v[k] = low ^ (t << 32);
  }
  TransposeRound<N, 16>(v, 0x0000FFFF0000FFFFull);
  TransposeRound<N, 8>(v, 0x00FF00FF00FF00FFull);
  TransposeRound<N, 4>(v, 0x0F0F0F0F0F0F0F0Full);
  TransposeRound<N, 2>(v, 0x3333333333333333ull);
  // The last round, within each vector, into `a`.
  using Lanes = std::conditional_t<N == 2, std::int64_t __attribute__((vector_size(16))),
                                   std::int64_t __attribute__((vector_size(32)))>;
  Lanes partner, lower;
  for (int i = 0; i < N; ++i) {
    partner[i] = i ^ 1;
    lower[i] = (i & 1) == 0 ? -1 : 0;
  }
  for (int k = 0; k < 64 / N; ++k) {
    const V t = ((v[k] >> 1) ^ __builtin_shuffle(v[k], partner)) & 0x5555555555555555ull & reinterpret_cast<V>(lower);
    const V out = v[k] ^ ((t << 1) | __builtin_shuffle(t, partner));
    std::memcpy(a + N * k, &out, sizeof out);
  }
}

// 64 records' rows of one word each (a table of at most 64 columns), in
// order, into their word `word` of each column, in one bit-matrix
// transpose: about 8 operations a record with four words a vector, less
// than half of TransposeStretch, which reads the rows where they lie.
using TransposeWordsFunction = void (*)(std::uint64_t (&rows)[64], int columns, HitBits& bits, int word);
void TransposeWordsNarrow(std::uint64_t (&rows)[64], int columns, HitBits& bits, int word) {
  Transpose64<2>(rows);
  for (int k = 0; k < columns; ++k) bits.Word(k, word) = rows[k];
}
#if defined(STATS_WIDE_VECTORS)
[[gnu::target(STATS_WIDE_TARGET)]] void TransposeWordsWide(std::uint64_t (&rows)[64], int columns, HitBits& bits,
                                                           int word) {
  Transpose64<4>(rows);
  for (int k = 0; k < columns; ++k) bits.Word(k, word) = rows[k];
}
#endif

// Word `word` of the columns `first` to `first` + 7 (those below
// `columns`) clear: the transposes below write every word of every column,
// so that the columns need no clearing beforehand.
inline void ClearStretch(HitBits& bits, int first, int columns, int word) {
  for (int k = first; k < std::min(first + 8, columns); ++k) bits.Word(k, word) = 0;
}

#if defined(__SSE2__)
// Vectors of bytes as the compiler's vector extension has them, of one lane
// of 16 bytes (SSE2) or of two (AVX2), so that the transpose below is
// written once for both: the compiler turns each shuffle into the unpack
// instruction of the function it is inlined into.
using Bytes16 = char __attribute__((vector_size(16)));
using Bytes32 = char __attribute__((vector_size(32)));

// Byte `at` of the mask that interleaves the `Unit`-byte pieces of the low
// (or high) halves of two vectors of `size` bytes, lane by lane, as the
// unpack instructions do.
constexpr char InterleaveByte(int size, int unit_bytes, bool high, int at) {
  const int lane = at / 16, in_lane = at % 16;
  const int unit = in_lane / unit_bytes, byte = in_lane % unit_bytes;
  const int from = 16 * lane + (high ? 8 : 0) + (unit / 2) * unit_bytes + byte;
  return static_cast<char>(unit % 2 == 0 ? from : size + from);
}

template <int Unit, bool High, typename V, std::size_t... At>
[[gnu::always_inline]] inline void Interleave(const V& a, const V& b, V& out, std::index_sequence<At...>) {
  static constexpr V kMask = {InterleaveByte(sizeof(V), Unit, High, static_cast<int>(At))...};
  out = __builtin_shuffle(a, b, kMask);
}
template <int Unit, bool High, typename V>
[[gnu::always_inline]] inline void Interleave(const V& a, const V& b, V& out) {
  Interleave<Unit, High>(a, b, out, std::make_index_sequence<sizeof(V)>());
}

// The bytes of 16 pieces of 16 bytes, transposed, in each lane of 16
// bytes: out[b] holds byte b of every piece, piece i in byte i.
template <typename V>
[[gnu::always_inline]] inline void TransposeBytes(V (&a)[16], V (&out)[16]) {
  V b[16];
  // Pieces 2p, 2p + 1: bytes 0-7 in b[2p], bytes 8-15 in b[2p + 1].
  for (int p = 0; p < 8; ++p) {
    Interleave<1, false>(a[2 * p], a[2 * p + 1], b[2 * p]);
    Interleave<1, true>(a[2 * p], a[2 * p + 1], b[2 * p + 1]);
  }
  // Pieces 4q .. 4q + 3, bytes 4Q .. 4Q + 3 in a[4q + Q].
  for (int q = 0; q < 4; ++q) {
    for (int h = 0; h < 2; ++h) {
      Interleave<2, false>(b[4 * q + h], b[4 * q + 2 + h], a[4 * q + 2 * h]);
      Interleave<2, true>(b[4 * q + h], b[4 * q + 2 + h], a[4 * q + 2 * h + 1]);
    }
  }
  // Pieces 8o .. 8o + 7, bytes 2E, 2E + 1 in b[8o + E].
  for (int o = 0; o < 2; ++o) {
    for (int q = 0; q < 4; ++q) {
      Interleave<4, false>(a[8 * o + q], a[8 * o + 4 + q], b[8 * o + 2 * q]);
      Interleave<4, true>(a[8 * o + q], a[8 * o + 4 + q], b[8 * o + 2 * q + 1]);
    }
  }
  for (int e = 0; e < 8; ++e) {
    Interleave<8, false>(b[e], b[8 + e], out[2 * e]);
    Interleave<8, true>(b[e], b[8 + e], out[2 * e + 1]);
  }
}

// TransposeBytes of the vectors of the SSE2 or AVX2 instructions.
template <typename M>
[[gnu::always_inline]] inline void TransposeVectors(M (&a)[16], M (&out)[16]) {
  using V = std::conditional_t<sizeof(M) == 16, Bytes16, Bytes32>;
  V in[16], transposed[16];
  for (int i = 0; i < 16; ++i) in[i] = reinterpret_cast<V>(a[i]);
  TransposeBytes(in, transposed);
  for (int i = 0; i < 16; ++i) out[i] = reinterpret_cast<M>(transposed[i]);
}

// 64 records' rows into their word `word` of each column, 16 bytes of
// columns at a time: the pieces of each 16 records are transposed as
// bytes, so that a vector holds one byte of 16 records, and a byte's eight
// bits are taken off from the top as columns, one movemask for each 16
// records. About 35 operations a record for two words of columns.
void TransposeStretch(const std::uint64_t* const rows[64], int row_words, int columns, HitBits& bits, int word) {
  for (int j = 0; j < row_words; j += 2) {
    __m128i bytes[4][16];
    for (int g = 0; g < 4; ++g) {
      __m128i a[16];
      for (int i = 0; i < 16; ++i) {
        const std::uint64_t* row = rows[16 * g + i] + j;
        a[i] = j + 1 < row_words ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(row))
                                 : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row));
      }
      TransposeVectors(a, bytes[g]);
    }
    for (int byte = 0; byte < 16; ++byte) {
      const int first = 64 * j + 8 * byte;  // the column of the byte's lowest bit
      if (first >= columns) break;
      __m128i v0 = bytes[0][byte], v1 = bytes[1][byte], v2 = bytes[2][byte], v3 = bytes[3][byte];
      const __m128i any = _mm_or_si128(_mm_or_si128(v0, v1), _mm_or_si128(v2, v3));
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF) {
        ClearStretch(bits, first, columns, word);
        continue;
      }
      for (int t = 7; t >= 0; --t) {
        const auto mask = [](__m128i v) {
          return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(v)));
        };
        if (first + t < columns) {
          bits.Word(first + t, word) = mask(v0) | mask(v1) << 16 | mask(v2) << 32 | mask(v3) << 48;
        }
        v0 = _mm_add_epi8(v0, v0);
        v1 = _mm_add_epi8(v1, v1);
        v2 = _mm_add_epi8(v2, v2);
        v3 = _mm_add_epi8(v3, v3);
      }
    }
  }
}
#else
// 64 records' rows into their word `word` of each column, 64 by 64
// columns at a time; a block that is all clear costs one pass over its 64
// words.
void TransposeStretch(const std::uint64_t* const rows[64], int row_words, int columns, HitBits& bits, int word) {
  for (int j = 0; j < row_words; ++j) {
    std::uint64_t block[64];
    std::uint64_t any = 0;
    for (int i = 0; i < 64; ++i) {
      block[i] = rows[i][j];
      any |= block[i];
    }
    if (any == 0) {
      for (int t = 0; t < 64; t += 8) ClearStretch(bits, 64 * j + t, columns, word);
      continue;
    }
    Transpose64<2>(block);
    const int in_block = std::min(64, columns - 64 * j);
    for (int t = 0; t < in_block; ++t) bits.Word(64 * j + t, word) = block[t];
  }
}
#endif

#if defined(STATS_WIDE_VECTORS)
// TransposeStretch with 32 records a vector: records 32g to 32g + 15 in the
// low lane, the next 16 in the high lane, so that one movemask takes a
// column's bits of 32 records in order.
[[gnu::target(STATS_WIDE_TARGET)]] void TransposeStretchWide(const std::uint64_t* const rows[64], int row_words,
                                                             int columns, HitBits& bits, int word) {
  for (int j = 0; j < row_words; j += 2) {
    __m256i bytes[2][16];
    for (int g = 0; g < 2; ++g) {
      __m256i a[16];
      for (int i = 0; i < 16; ++i) {
        const auto load = [&](const std::uint64_t* row) {
          return j + 1 < row_words ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + j))
                                   : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + j));
        };
        a[i] = _mm256_inserti128_si256(_mm256_castsi128_si256(load(rows[32 * g + i])), load(rows[32 * g + 16 + i]), 1);
      }
      TransposeVectors(a, bytes[g]);
    }
    for (int byte = 0; byte < 16; ++byte) {
      const int first = 64 * j + 8 * byte;  // the column of the byte's lowest bit
      if (first >= columns) break;
      __m256i v0 = bytes[0][byte], v1 = bytes[1][byte];
      if (_mm256_testz_si256(_mm256_or_si256(v0, v1), _mm256_or_si256(v0, v1))) {
        ClearStretch(bits, first, columns, word);
        continue;
      }
      for (int t = 7; t >= 0; --t) {
        if (first + t < columns) {
          bits.Word(first + t, word) = static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(v0))) |
                                       static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(v1)))
                                           << 32;
        }
        v0 = _mm256_add_epi8(v0, v0);
        v1 = _mm256_add_epi8(v1, v1);
      }
    }
  }
}
#endif

// The rows of `count` records, record i's at of[i] in `all_rows`, ORed
// with their key rows from `keys` into `with`, and `rows` pointed at them:
// `Words` words of row, or any (0). When the number rows name nothing, a
// record of a number row is just its key row, read where it lies.
template <std::size_t Words>
[[gnu::always_inline]] inline void WithKeyRows(const std::uint64_t* all_rows, const std::uint32_t* of,
                                               const std::uint64_t* keys, int count, std::size_t any_words,
                                               bool number_rows_named, std::uint64_t* with,
                                               const std::uint64_t* rows[64]) {
  const std::size_t row_words = Words > 0 ? Words : any_words;
  for (int i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i) * row_words;
    if (!number_rows_named && of[i] < WalkedHistory::kNumberRows) {
      rows[i] = keys + at;
      continue;
    }
    const std::uint64_t* const row = all_rows + of[i] * row_words;
    for (std::size_t j = 0; j < row_words; ++j) with[at + j] = row[j] | keys[at + j];
    rows[i] = with + at;
  }
}

}  // namespace

// The rows turned into columns, 64 records at a time, each record's row
// read where it lies (TransposeStretch), or with the rules kept by key,
// ORed with its key row first.
// `number_rows_named`: whether any number row names a column.
void TransposeRows(const WalkedHistory& walked, const TableShape& shape, bool number_rows_named, HitBits& bits) {
  const int records = walked.records;
  const std::uint64_t* rows[64];
  const std::vector<std::uint64_t> clear(static_cast<std::size_t>(shape.row_words) + 1, 0);
#if defined(STATS_WIDE_VECTORS)
  const auto stretch = UseWideVectors() ? TransposeStretchWide : TransposeStretch;
#else
  const auto stretch = TransposeStretch;
#endif
  const std::uint64_t* const all_rows = walked.rows.data();
  const std::uint32_t* const row_of = walked.row_of.get();
  const auto row_words = static_cast<std::size_t>(walked.row_words);
  const std::uint64_t* const key_rows = walked.key_rows.get();
  if (row_words == 1) {
    // One word a row: the rows of 64 records side by side, transposed at once.
#if defined(STATS_WIDE_VECTORS)
    const TransposeWordsFunction transpose = UseWideVectors() ? TransposeWordsWide : TransposeWordsNarrow;
#else
    const TransposeWordsFunction transpose = TransposeWordsNarrow;
#endif
    std::uint64_t block[64];
    for (int w = 0; w < bits.words(); ++w) {
      const int in_word = std::min(64, records - 64 * w);
      const std::uint32_t* const of = row_of + 64 * static_cast<std::size_t>(w);
      if (key_rows) {
        const std::uint64_t* const keys = key_rows + 64 * static_cast<std::size_t>(w);
        for (int i = 0; i < in_word; ++i) block[i] = all_rows[of[i]] | keys[i];
      } else {
        for (int i = 0; i < in_word; ++i) block[i] = all_rows[of[i]];
      }
      std::fill(block + in_word, block + 64, 0);
      transpose(block, shape.columns, bits, w);
    }
    return;
  }
  std::vector<std::uint64_t> with_keys(key_rows ? 64 * row_words : 0);
  for (int w = 0; w < bits.words(); ++w) {
    const int in_word = std::min(64, records - 64 * w);
    const std::uint32_t* const of = row_of + 64 * static_cast<std::size_t>(w);
    if (!key_rows) {
      for (int i = 0; i < in_word; ++i) rows[i] = all_rows + of[i] * row_words;
    } else {
      const std::uint64_t* const keys = key_rows + 64 * static_cast<std::size_t>(w) * row_words;
      if (row_words == 2) {
        WithKeyRows<2>(all_rows, of, keys, in_word, row_words, number_rows_named, with_keys.data(), rows);
      } else {
        WithKeyRows<0>(all_rows, of, keys, in_word, row_words, number_rows_named, with_keys.data(), rows);
      }
    }
    for (int i = in_word; i < 64; ++i) rows[i] = clear.data();
    stretch(rows, shape.row_words, shape.columns, bits, w);
  }
}

}  // namespace stats::walk
