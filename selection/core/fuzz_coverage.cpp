// Edge coverage for libFuzzer from code that GCC builds. GCC's
// -fsanitize-coverage=trace-pc calls __sanitizer_cov_trace_pc at the start
// of every basic block; the link (-Wl,--wrap) sends those calls here, and
// each one counts the pair (block before, this block) in a table of 8-bit
// counters that libFuzzer reads as it reads the counters clang puts in.
// libFuzzer's own __sanitizer_cov_trace_pc only refuses to run.

#include <cstddef>
#include <cstdint>

extern "C" void __sanitizer_cov_8bit_counters_init(std::uint8_t* start, std::uint8_t* stop);

namespace {

constexpr std::size_t kCounterCount = std::size_t{1} << 16;
std::uint8_t counters[kCounterCount];
thread_local std::uintptr_t previous_block = 0;

// Before main, as clang's instrumentation registers its counters.
__attribute__((constructor)) void RegisterCounters() {
  __sanitizer_cov_8bit_counters_init(counters, counters + kCounterCount);
}

}  // namespace

extern "C" __attribute__((no_sanitize_coverage, no_sanitize("address", "undefined"))) void
__wrap___sanitizer_cov_trace_pc() {
  const auto pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  const std::uintptr_t block = (pc ^ (pc >> 16)) * 0x9E3779B97F4A7C15u >> 40;
  ++counters[(block ^ previous_block) % kCounterCount];
  previous_block = block >> 1;
}

// GCC's trace-cmp also reports floating-point comparisons, which libFuzzer
// has no use for.
extern "C" __attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" __attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_cmpd(double, double) {}
