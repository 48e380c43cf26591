#include "app/core/recommendations.hpp"

#include <gtest/gtest.h>

#include "app/config/product_config.hpp"
#include "platform/text/gbk_print.hpp"

namespace shell {
namespace {

using Kind = RecommendationAction::Kind;

TEST(Recommendations, OpeningAGroupClosesTheOtherChatGroupsOnly) {
  struct Case {
    int opened;
    std::vector<int> closed;
  };
  const Case cases[] = {
      {1, {2, 3}},
      {2, {1, 3}},  // group 4 is left as it is
      {3, {1, 2}},
      {4, {1, 2, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(RecommendationGroupsToClose(c.opened), c.closed) << "opened " << c.opened;
}

TEST(Recommendations, ADoubleClickCopiesTheLastPieceOrOpensAWebAddress) {
  struct Case {
    int group, item;
    const char* title;
    RecommendationAction action;
  };
  const Case cases[] = {
      // The groups copied from: what follows the last blank.
      {1, 1, "3D交流一群 虚位以待", {Kind::kCopy, "虚位以待"}},
      {2, 3, "专家 席位 2468", {Kind::kCopy, "2468"}},
      {3, 10, "合买群", {Kind::kCopy, "合买群"}},
      {1, 11, "first 12\r\nsecond 34", {Kind::kCopy, "12"}},
      {3, 2, "one  two", {Kind::kCopy, "two"}},
      // Nothing after the last blank, or nothing at all: nothing copied.
      {1, 2, "交流群 ", {}},
      {2, 1, "", {}},
      {3, 4, "a b \r\nc", {}},
      // The web-site group opens http and https addresses only.
      {4, 1, "https://www.cwl.gov.cn", {Kind::kOpen, "https://www.cwl.gov.cn"}},
      {4, 7, "http://example.org/a?b=1", {Kind::kOpen, "http://example.org/a?b=1"}},
      {4, 2, "https://example.org\r\nmore", {Kind::kOpen, "https://example.org"}},
      {4, 3, "ftp://example.org", {}},
      {4, 3, "file:///C:/Windows/notepad.exe", {}},
      {4, 3, "C:\\Windows\\notepad.exe", {}},
      {4, 3, "mailto:someone@example.org", {}},
      {4, 3, "javascript:alert(1)", {}},
      {4, 3, "https://example.org \"&calc", {}},
      {4, 8, "网站推荐位 虚位以待", {}},
      // Headers and rows outside the list.
      {1, 0, "3D彩民交流群", {}},
      {0, 1, "a b", {}},
      {5, 1, "a b", {}},
      {-1, 1, "https://example.org", {}},
  };
  for (const Case& c : cases) {
    const RecommendationAction got = RecommendationClickAction(c.group, c.item, c.title);
    EXPECT_EQ(got.kind, c.action.kind) << c.group << "," << c.item << " " << text::Gbk(c.title);
    EXPECT_EQ(text::Gbk(got.text), text::Gbk(c.action.text)) << c.group << "," << c.item;
  }
}

// What the shipped lists do when clicked: every item of the first three
// groups copies its last piece; the web sites open their addresses.
TEST(Recommendations, EveryShippedItemCopiesOrOpensOrIsAnOfferedPlace) {
  for (const config::Game game : config::kGames) {
    const std::vector<config::RecommendationGroup> groups = config::RecommendationGroups(game);
    ASSERT_EQ(groups.size(), 4u);
    int opened = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const int group = static_cast<int>(g) + 1;
      for (std::size_t i = 0; i < groups[g].items.size(); ++i) {
        const std::string& title = groups[g].items[i].title;
        const RecommendationAction action = RecommendationClickAction(group, static_cast<int>(i) + 1, title);
        if (group < kRecommendationWebGroup) {
          EXPECT_EQ(action.kind, Kind::kCopy) << text::Gbk(title);
          EXPECT_EQ(text::Gbk(action.text), text::Gbk("虚位以待"));
        } else if (action.kind == Kind::kOpen) {
          ++opened;
          EXPECT_TRUE(action.text.starts_with("https://")) << action.text;
        } else {
          EXPECT_EQ(text::Gbk(title), text::Gbk("网站推荐位 虚位以待"));
        }
      }
    }
    EXPECT_EQ(opened, 3);
  }
}

}  // namespace
}  // namespace shell
