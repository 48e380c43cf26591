// Linked into the GUI tests: a fault of the program that the forms layer
// reports (a control name the form does not declare, an operation the
// control's kind does not have) fails the test that made it, at the call.
#include <gtest/gtest.h>

#include <string>

#include "platform/gui/form.hpp"

namespace {

class StrictFaults : public ::testing::Environment {
 public:
  void SetUp() override {
    gui::SetFaultHook([](const std::string& report) { ADD_FAILURE() << "gui fault: " << report; });
  }
  void TearDown() override { gui::SetFaultHook({}); }
};

[[maybe_unused]] ::testing::Environment* const strict_faults =
    ::testing::AddGlobalTestEnvironment(new StrictFaults);

}  // namespace
