#pragma once
// The vector forms of the walk's inner loops. The program is built for
// every x86-64 processor: the transpose of rows into columns and the scan
// of the columns take their SSE2 form, and a form twice as wide where the
// processor has AVX2, chosen when the walk runs.

#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) && !defined(_WIN32)
// A transpose and a scan twice as wide, for processors that have AVX2,
// chosen when the walk runs (the program is built for every x86-64
// processor). Not in the Windows build: GCC does not align the stack there
// for the 32-byte vectors these functions keep (it assumes 16 bytes), and
// an aligned access to one would fault.
#define STATS_WIDE_VECTORS 1
#include <immintrin.h>
// The wide forms also count and find bits with one instruction each: every
// processor with AVX2 has these too (the plain build calls a routine for a
// bit count and tests for zero around every bit search).
#define STATS_WIDE_TARGET "avx2,bmi,lzcnt,popcnt"
#endif

namespace stats::walk {

// N words a vector, as the compiler's vector extension has them: two for
// SSE2, four for AVX2 (the same code, inlined into a function of either).
using TwoWords = std::uint64_t __attribute__((vector_size(16)));
using FourWords = std::uint64_t __attribute__((vector_size(32)));
template <int N>
using WordVector = std::conditional_t<N == 2, TwoWords, FourWords>;

#if defined(STATS_WIDE_VECTORS)
// Whether the wide forms run: the processor has them and the tests have
// not turned them off (AllowWideVectors).
bool UseWideVectors();
#endif

}  // namespace stats::walk

namespace stats {

// For the tests of the walk: whether the transpose of rows into columns and
// the scan of the columns may take their AVX2 forms where the processor has
// them (they do by default).
// Returns whether the walk now takes the form asked for.
bool AllowWideVectors(bool allow);

}  // namespace stats
