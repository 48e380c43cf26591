/*
 * Times counting the characters of a GBK string and converting it to UTF-16, each over the same
 * repeated sample line.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/gbk.hpp"

namespace {

std::string SampleText() {
  std::string s;
  for (int i = 0; i < 200; ++i) s += "2026311 福彩3D 百位 073 组六 ";
  return s;
}

void BM_GbkCharCount(benchmark::State& state) {
  const std::string s = SampleText();
  for (auto _ : state) benchmark::DoNotOptimize(text::GbkCharCount(s));
  // Counts input bytes, not output, so the two throughput figures share one base.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}
BENCHMARK(BM_GbkCharCount);

void BM_GbkToUtf16(benchmark::State& state) {
  const std::string s = SampleText();
  for (auto _ : state) benchmark::DoNotOptimize(text::GbkToUtf16(s));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}
BENCHMARK(BM_GbkToUtf16);

}  // namespace
