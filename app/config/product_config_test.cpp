#include "app/config/product_config.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/crypto/digest.hpp"
#include "platform/text/gbk_print.hpp"

namespace config {
namespace {

TEST(ProductConfig, FullNameByEditionAndGame) {
  using stats::Edition;
  struct Case {
    Edition edition;
    Game game;
    const char* full_name;
  };
  const Case cases[] = {
      {Edition::kZorbin, Game::kThreeD, "福彩3DZorbin"},
      {Edition::kTavrin, Game::kThreeD, "福彩3DTavrin"},
      {Edition::kTavrin, Game::kPickThree, "排列3Tavrin"},
      {Edition::kZorbin, Game::kPickThree, "排列3Zorbin"},
  };
  for (const Case& c : cases) {
    ProductConfig product;
    product.edition = c.edition;
    product.game = c.game;
    EXPECT_EQ(text::Gbk(ProductFullName(product)), text::Gbk(c.full_name));
  }
  EXPECT_EQ(ProductConfig{}.version_text, "V3.62");
}

// Each name the build can be configured with gives back the configuration
// with that full name; nothing else is taken for one.
TEST(ProductConfig, ConfigurationByFullName) {
  struct Case {
    const char* name;
    stats::Edition edition;
    Game game;
  };
  const Case cases[] = {
      {"福彩3DZorbin", stats::Edition::kZorbin, Game::kThreeD},
      {"福彩3DTavrin", stats::Edition::kTavrin, Game::kThreeD},
      {"排列3Zorbin", stats::Edition::kZorbin, Game::kPickThree},
      {"排列3Tavrin", stats::Edition::kTavrin, Game::kPickThree},
  };
  ASSERT_EQ(std::size(cases), kProductNames.size());
  for (std::size_t i = 0; i < kProductNames.size(); ++i) {
    EXPECT_EQ(text::Gbk(kProductNames[i]), text::Gbk(cases[i].name));
    const std::optional<ProductConfig> product = ProductConfigNamed(cases[i].name);
    ASSERT_TRUE(product.has_value()) << text::Gbk(cases[i].name);
    EXPECT_EQ(product->edition, cases[i].edition);
    EXPECT_EQ(product->game, cases[i].game);
    EXPECT_EQ(product->version_text, "V3.62");
    EXPECT_EQ(text::Gbk(ProductFullName(*product)), text::Gbk(cases[i].name));
  }
  EXPECT_EQ(text::Gbk(ProductFullName(ProductConfig{})), text::Gbk(kProductNames[0])) << "the default";
  for (const char* other : {"", "福彩3D", "排列3", "福彩3Dzorbin", "排列5Tavrin", "福彩3DZorbin "}) {
    EXPECT_FALSE(ProductConfigNamed(other).has_value()) << text::Gbk(other);
  }
}

// The game code is read exactly: no other case, blanks or neighbouring
// games' codes.
TEST(ProductConfig, GameCodeIsReadExactly) {
  struct Case {
    const char* code;
    std::optional<Game> game;
  };
  const Case cases[] = {
      {"3d", Game::kThreeD}, {"p3", Game::kPickThree}, {"3D", std::nullopt},  {"P3", std::nullopt},
      {"p5", std::nullopt},  {"", std::nullopt},       {"3d ", std::nullopt}, {"pl3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseGame(c.code), c.game) << c.code;
  for (const Game game : kGames) EXPECT_EQ(ParseGame(GameCode(game)), game);
}

TEST(ProductConfig, EditionWordIsReadExactly) {
  EXPECT_EQ(ParseEdition("Zorbin"), stats::Edition::kZorbin);
  EXPECT_EQ(ParseEdition("Tavrin"), stats::Edition::kTavrin);
  for (const char* other : {"", "tavrin", "Tavrin ", "Other"}) EXPECT_EQ(ParseEdition(other), std::nullopt) << other;
  for (const stats::Edition edition : stats::kEditions) EXPECT_EQ(ParseEdition(stats::EditionWord(edition)), edition);
}

TEST(ProductConfig, PasswordsAreBuiltFromTheirSettings) {
  // The shipped databases and every user's stored files were made with
  // these values: a derivation that gives anything else no longer opens
  // them. The digests were taken with md5sum, not with the code under test.
  EXPECT_EQ(Md5WithFixedSuffix(""), "cd8a20633140fe75f96e9790e336afd9");  // of "t3dS"
  EXPECT_EQ(Md5WithFixedSuffix("abc"), "33f566a06ed138c716f04c7b78818bc7");  // of "abct3dS"
  EXPECT_EQ(BuildDatabasePassword(), "8ea81a0f180a1bb0989e0cfc5bff6f8ek7");
  EXPECT_EQ(BuildReferencePoolPassword(), "8ea81a0f180a1bb0989e0cfc5bff6f8ek7");
  EXPECT_EQ(BuildInfoDatabasePassword(), "vxkwz-info");

  // Each piece is a setting the password follows.
  PasswordSettings s;
  s.database_seed = "another";
  EXPECT_EQ(BuildDatabasePassword(s), "09e2f7f07beb68842ec348d5d8b6be2ak7");
  s.md5_suffix = "XYZW";
  s.database_seed = "working-history-and-pool";
  s.database_suffix = "";
  EXPECT_EQ(BuildDatabasePassword(s), "df59d3ceaaab71d2cd89ff3f1a78dde5");
}

// The exchange's secrets and what is derived from them. A data server and
// the files it has sent were made with these values; the derived values
// were taken with Python's hashlib and a textbook RC4, not with the code
// under test.
TEST(ProductConfig, ExchangeSecretsHaveTheirDefaults) {
  const ExchangeSettings& s = DefaultExchangeSettings();
  EXPECT_EQ(s.history_key_pieces[0] + s.history_key_pieces[1] + s.history_key_pieces[2] + s.history_key_pieces[3],
            "tdh7-19c4-hist");
  EXPECT_EQ(s.transport_piece, "-transport-v1");
  EXPECT_EQ(s.request_salt, "Tq7#pL2");
  EXPECT_EQ(s.request_salt.size(), 7u);
  EXPECT_EQ(s.rc4_key, "Tdxk\xD6\xF7\xD2\xB3\xC1\xB4");  // "Tdxk主页链" in GBK
  EXPECT_EQ(text::Gbk(s.rc4_key), text::Gbk("Tdxk主页链"));

  EXPECT_EQ(crypto::ToHex(HistoryCipherKey()), "934308dde83f84d3");
  EXPECT_EQ(TransportPassword("福彩3DZorbin"), "3708c4fd88376949533036af55faf3af");
  EXPECT_EQ(TransportPassword("排列3Tavrin"), "7bb1778a3527bb2936405e99109cfd44");
  EXPECT_EQ(RequestCode("2026311福彩3DZorbinV3.62"), "a92e176aab2110d3cf3725e394caebe5");
  const std::optional<std::string> link = crypto::Rc4(s.rc4_key, "http://example.invalid/");
  ASSERT_TRUE(link.has_value());
  std::string hex;
  for (const unsigned char c : *link) {
    hex += "0123456789abcdef"[c >> 4];
    hex += "0123456789abcdef"[c & 15];
  }
  EXPECT_EQ(hex, "345efcb358c0863c6d3c13889498dcf51b6d2468f7c045");

  // Each secret is a setting its derived value follows.
  ExchangeSettings other;
  other.history_key_pieces[3] = "-other";
  EXPECT_NE(HistoryCipherKey(other), HistoryCipherKey());
  other.transport_piece = "-transport-v2";
  EXPECT_NE(TransportPassword("福彩3DZorbin", other), TransportPassword("福彩3DZorbin"));
  other.request_salt = "Tq7#pL3";
  EXPECT_NE(RequestCode("2026311", other), RequestCode("2026311"));
}

// The recommendation list: four groups of 11, 10, 10 and 10 items; the
// first three captioned with the game's name and their kind, the fourth
// fixed. Every item has both lines, and no line holds a run of five or
// more digits (nothing that reads as a chat or telephone number).
TEST(ProductConfig, RecommendationGroupsPerGame) {
  struct Case {
    Game game;
    const char* name;
    std::array<const char*, 4> captions;
  };
  const Case cases[] = {
      {Game::kThreeD, "福彩3D", {"福彩3D彩民交流群", "福彩3D专家推荐", "福彩3D合买群推荐", "彩票官方网站"}},
      {Game::kPickThree,
       "体彩排列3",
       {"体彩排列3彩民交流群", "体彩排列3专家推荐", "体彩排列3合买群推荐", "彩票官方网站"}},
  };
  const std::array<std::size_t, 4> counts = {11, 10, 10, 10};
  for (const Case& c : cases) {
    EXPECT_EQ(text::Gbk(RecommendationGameName(c.game)), text::Gbk(c.name));
    const std::vector<RecommendationGroup> groups = RecommendationGroups(c.game);
    ASSERT_EQ(groups.size(), 4u);
    for (std::size_t g = 0; g < 4; ++g) {
      EXPECT_EQ(text::Gbk(groups[g].caption), text::Gbk(c.captions[g]));
      EXPECT_EQ(groups[g].items.size(), counts[g]) << "group " << g + 1;
      for (const RecommendationItem& item : groups[g].items) {
        EXPECT_FALSE(item.title.empty());
        EXPECT_FALSE(item.second_line.empty()) << text::Gbk(item.title);
        for (const std::string* line : {&item.title, &item.second_line}) {
          int run = 0, longest = 0;
          for (const char ch : *line) {
            run = (ch >= '0' && ch <= '9') ? run + 1 : 0;
            longest = std::max(longest, run);
          }
          EXPECT_LT(longest, 5) << text::Gbk(*line);
        }
      }
    }
    // The game's own lottery heads the web sites.
    EXPECT_EQ(groups[3].items[0].title,
              c.game == Game::kThreeD ? "https://www.cwl.gov.cn" : "https://www.lottery.gov.cn");
  }
  EXPECT_EQ(text::Gbk(RecommendationGroups(Game::kThreeD)[0].items[10].title), text::Gbk("3D交流十一群 虚位以待"));
  EXPECT_EQ(text::Gbk(RecommendationGroups(Game::kPickThree)[2].items[0].title), text::Gbk("排列3合买一群 虚位以待"));
}

}  // namespace
}  // namespace config
