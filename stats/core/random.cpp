#include "stats/core/random.hpp"

#include <cstdint>
#include <ctime>

namespace stats {

RandomGenerator& ProcessRandomGenerator() {
  // The time is mixed in because some C++ runtimes have given a
  // random_device that yields the same sequence in every process.
  static RandomGenerator generator = [] {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::time(nullptr));
    std::seed_seq seed{device(), device(), static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
    return RandomGenerator(seed);
  }();
  return generator;
}

}  // namespace stats
