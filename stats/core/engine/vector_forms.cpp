/*
 * Settles once per process whether the processor can run the wide vector forms, and combines that
 * with a switch the tests can flip, read afresh on each query.
 */
#include "stats/core/engine/vector_forms.hpp"

namespace stats {

namespace walk {

#if defined(STATS_WIDE_VECTORS)
namespace {

bool& WideVectorsAllowed() {
  static bool allowed = true;
  return allowed;
}

}  // namespace

bool UseWideVectors() {
  static const bool supported = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("lzcnt") &&
           __builtin_cpu_supports("popcnt");
  }();
  return supported && WideVectorsAllowed();
}
#endif

}  // namespace walk

bool AllowWideVectors(bool allow) {
#if defined(STATS_WIDE_VECTORS)
  walk::WideVectorsAllowed() = allow;
  // Turning the forms off always succeeds; turning them on succeeds only where the processor has
  // all four features.
  return walk::UseWideVectors() || !allow;
#else
  (void)allow;
  return !allow;
#endif
}

}  // namespace stats
