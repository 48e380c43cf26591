// Compiled with the UTF-8 execution character set (see CMakeLists.txt):
// keep every text literal out of this file.
#include "stats/driver/pause.hpp"

#include <chrono>
#include <thread>

namespace stats {

void SleepMilliseconds(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

long long SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace stats
