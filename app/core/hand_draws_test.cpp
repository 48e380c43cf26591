/*
 * Tests the text form of the marks by itself, then the file through a temporary run directory. The
 * second test is one sequence: each step builds on the file the step before left.
 */
#include "app/core/hand_draws.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fileio/fileio.hpp"
#include "tests/support/temp_folder.hpp"

namespace shell {
namespace {

TEST(HandDraws, TheFileReadsOnlyWhatItIsWrittenWith) {
  const HandDraw d3{"3d.dat", "2024301", "123", "456"};
  // An empty test number still needs its tab, so this mark's line ends in "\t\n".
  const HandDraw p3{"p3.dat", "2024301", "123", ""};
  struct Case {
    const char* what;
    std::string text;
    std::vector<HandDraw> marks;
  } cases[] = {
      {"two marks", "handdraws 1\n3d.dat\t2024301\t123\t456\np3.dat\t2024301\t123\t\n", {d3, p3}},
      {"CR LF line ends", "handdraws 1\r\n3d.dat\t2024301\t123\t456\r\n", {d3}},
      {"no last line end", "handdraws 1\n3d.dat\t2024301\t123\t456", {d3}},
      {"no first line", "3d.dat\t2024301\t123\t456\n", {}},
      {"another version", "handdraws 2\n3d.dat\t2024301\t123\t456\n", {}},
      {"a field short", "handdraws 1\n3d.dat\t2024301\t123\np3.dat\t2024301\t123\t\n", {p3}},
      {"a field more", "handdraws 1\n3d.dat\t2024301\t123\t456\tx\np3.dat\t2024301\t123\t\n", {p3}},
      {"no issue", "handdraws 1\n3d.dat\t\t123\t456\n", {}},
      {"a carriage return inside", "handdraws 1\n3d.dat\t2024\r301\t123\t456\n", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseHandDraws(c.text), c.marks) << c.what;
    // Writing the expected marks and reading them again must give the same list; for the refused
    // texts that is a file of the header alone.
    EXPECT_EQ(ParseHandDraws(FormatHandDraws(c.marks)), c.marks) << c.what;
  }
}

TEST(HandDraws, AMarkTakesThePlaceOfOneOfItsIssueAndNoMarkNoFile) {
  testsupport::TempFolder run("hand-draws");
  // A run directory without the file reads as no marks, which is what the first MarkHandDraw
  // starts from.
  EXPECT_TRUE(ReadHandDraws(run.path()).empty());
  ASSERT_TRUE(MarkHandDraw(run.path(), {"3d.dat", "2024301", "123", "456"}));
  ASSERT_TRUE(MarkHandDraw(run.path(), {"3d.dat", "2024302", "000", ""}));
  // The same history and issue as the first mark with another number: it replaces that mark and
  // moves behind 2024302.
  ASSERT_TRUE(MarkHandDraw(run.path(), {"3d.dat", "2024301", "789", ""}));
  // The issue is the same again but the history is another, so both marks stay.
  ASSERT_TRUE(MarkHandDraw(run.path(), {"pl5.dat", "2024301", "12345", ""}));
  EXPECT_EQ(ReadHandDraws(run.path()), (std::vector<HandDraw>{{"3d.dat", "2024302", "000", ""},
                                                                {"3d.dat", "2024301", "789", ""},
                                                                {"pl5.dat", "2024301", "12345", ""}}));
  EXPECT_EQ(fileio::ReadWholeFile(run / std::string(kHandDrawsName)),
            "handdraws 1\n3d.dat\t2024302\t000\t\n3d.dat\t2024301\t789\t\npl5.dat\t2024301\t12345\t\n");
  // An empty list removes the file instead of leaving one with only the header.
  ASSERT_TRUE(WriteHandDraws(run.path(), {}));
  EXPECT_FALSE(std::filesystem::exists(run / std::string(kHandDrawsName)));
}

}  // namespace
}  // namespace shell
