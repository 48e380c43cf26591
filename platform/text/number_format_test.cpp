/*
 * Table-driven tests of both directions: each row pairs an input with its expected result, and a
 * failing row prints its input. The full-width and Chinese rows rely on narrow literals being
 * compiled to GBK bytes.
 */
#include "platform/text/number_format.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

namespace text {
namespace {

TEST(FormatNumber, ShortestGeneralForm) {
  struct Case {
    double value;
    int digits;
    const char* text;
  };
  // 123456 has six digits and stays plain at six significant digits, while 1234567 needs a seventh
  // place and turns to exponent form. The sum 0.1 + 0.2 is slightly above 0.3, an error that
  // rounding to 13 digits removes.
  const Case cases[] = {
      {0.0, 13, "0"},
      {-0.0, 13, "0"},
      {2.0, 13, "2"},
      {0.5, 13, "0.5"},
      {1.0 / 3, 13, "0.3333333333333"},
      {2.0 / 3, 13, "0.6666666666667"},
      {2.0 / 3, 6, "0.666667"},
      {0.1 + 0.2, 13, "0.3"},
      {-12.25, 13, "-12.25"},
      {123456.0, 6, "123456"},
      {1234567.0, 6, "1.23457e+06"},
      {0.0001, 13, "0.0001"},
      {0.00001234, 13, "1.234e-05"},
      {1000.0, 13, "1000"},
      {54.0 / 1000, 13, "0.054"},
      {std::numeric_limits<double>::infinity(), 13, "inf"},
      {-std::numeric_limits<double>::infinity(), 13, "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), 13, "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.digits), c.text) << c.value;
}

TEST(ReadNumber, TheLeadingDecimalNumber) {
  struct Case {
    std::string_view text;
    double value;
  };
  // Zero is expected both for a real zero, as in "0x10" where reading stops at the x, and for text
  // with no leading number.
  const Case cases[] = {{"", 0},     {"12", 12},       {"  7x", 7}, {"-3.5e1", -35},  {"abc", 0}, {"１２", 12},
                        {"0x10", 0}, {"inf", 0},       {".5", 0.5}, {"5.", 5},        {"中3", 0}, {"3中", 3},
                        {"1e", 1},   {"  5.5注", 5.5}, {"\t8", 8},  {"26311", 26311}, {"+4", 4},  {"x5", 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace text
