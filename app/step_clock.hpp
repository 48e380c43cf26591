#pragma once
// The times of the steps between a click and its table on screen, on the
// performance counter: what the user waits for, step by step, for the log
// of the tests that hold those waits to their limits.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

class StepClock {
 public:
  // Milliseconds of the performance counter.
  static double NowMilliseconds() {
    static const double frequency = [] {
      LARGE_INTEGER f{};
      QueryPerformanceFrequency(&f);
      return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / frequency;
  }

  // Forgets the steps timed so far and starts again.
  void Start() {
    steps_.clear();
    last_ = NowMilliseconds();
  }
  // The step that ends now, timed from the end of the one before.
  void Mark(std::string step) {
    const double now = NowMilliseconds();
    steps_.push_back({std::move(step), now - last_, now});
    last_ = now;
  }
  // When the named step ended, on NowMilliseconds; nothing before it ran.
  std::optional<double> EndOf(std::string_view step) const {
    for (const Step& s : steps_) {
      if (s.name == step) return s.end;
    }
    return std::nullopt;
  }
  // "step 12.3 ms, step 0.4 ms, ..."
  std::string Text() const {
    std::string text;
    for (const Step& s : steps_) {
      const double ms = s.milliseconds;
      if (!text.empty()) text += ", ";
      text += s.name + " " + std::to_string(static_cast<int>(ms * 10 + 0.5) / 10) + "." +
              std::to_string(static_cast<int>(ms * 10 + 0.5) % 10) + " ms";
    }
    return text;
  }

 private:
  struct Step {
    std::string name;
    double milliseconds;  // from the end of the step before
    double end;           // NowMilliseconds
  };
  std::vector<Step> steps_;
  double last_ = 0;
};

}  // namespace app
