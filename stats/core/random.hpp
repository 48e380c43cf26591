#pragma once
// The process's one random generator. It is seeded once, on first use
// (the program entry touches it at start-up); everything that draws
// random numbers takes a generator as an argument, so tests can pass a
// generator with a fixed seed instead.

#include <random>

namespace stats {

using RandomGenerator = std::mt19937;

RandomGenerator& ProcessRandomGenerator();

}  // namespace stats
