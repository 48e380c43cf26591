/*
 * Turns game codes, edition words and full names into configurations, lists the recommendation
 * groups, and derives passwords and keys from the settings structures. Parsing works by comparing
 * with what the naming functions produce, so the spelling is kept on the writing side. The
 * derivations join their pieces in a fixed order before hashing; a change of a piece or of the
 * order gives a value that no longer opens data made earlier.
 */
#include "app/config/product_config.hpp"

#include <algorithm>

#include "platform/crypto/digest.hpp"

namespace config {

// Compares with the words EditionWord gives, so an edition added to stats::kEditions is read
// without a change here. The match is exact: case and blanks count.
std::optional<stats::Edition> ParseEdition(std::string_view word) {
  for (const stats::Edition edition : stats::kEditions) {
    if (word == stats::EditionWord(edition)) return edition;
  }
  return std::nullopt;
}

std::optional<Game> ParseGame(std::string_view code) {
  for (const Game game : kGames) {
    if (code == GameCode(game)) return game;
  }
  return std::nullopt;
}

std::string ProductFullName(const ProductConfig& product) {
  const std::string lottery = product.game == Game::kThreeD ? "福彩3D" : "排列3";
  return lottery + std::string(stats::EditionWord(product.edition));
}

// Builds the full name of each game and edition pair and compares it, which leaves the name's
// format to ProductFullName. For "排列3Tavrin" the kThreeD names fail and the pair kPickThree with
// kTavrin matches.
std::optional<ProductConfig> ProductConfigNamed(std::string_view full_name) {
  for (const Game game : kGames) {
    for (const stats::Edition edition : stats::kEditions) {
      ProductConfig product;
      product.game = game;
      product.edition = edition;
      if (ProductFullName(product) == full_name) return product;
    }
  }
  return std::nullopt;
}

std::string RecommendationGameName(Game game) { return game == Game::kThreeD ? "福彩3D" : "体彩排列3"; }

namespace {

// The places of the first three groups are offered, not taken: each title
// names the place and ends with "虚位以待", each slogan invites an
// application or asks for sensible play.
constexpr std::array<std::string_view, 11> kOrdinals = {"一", "二", "三", "四", "五", "六",
                                                        "七", "八", "九", "十", "十一"};

// `count` may not exceed the 11 entries of kOrdinals, which OfferedGroup indexes without a check.
struct OfferedPlaces {
  std::string_view caption;  // after the game's name
  std::string_view before;   // the title: short name, before, ordinal, after
  std::string_view after;
  std::size_t count;
  std::array<std::string_view, 3> slogans;  // taken in turn
};

RecommendationGroup OfferedGroup(Game game, const OfferedPlaces& places) {
  const std::string short_name = game == Game::kThreeD ? "3D" : "排列3";
  RecommendationGroup group{RecommendationGameName(game) + std::string(places.caption), {}};
  for (std::size_t i = 0; i < places.count; ++i) {
    // With 11 places the last index is 10: its ordinal is "十一" and its slogan 10 % 3 = 1, the
    // second of the three. For the 3D chat groups the title becomes "3D交流十一群 虚位以待".
    group.items.push_back({short_name + std::string(places.before) + std::string(kOrdinals[i]) +
                               std::string(places.after) + " 虚位以待",
                           std::string(places.slogans[i % places.slogans.size()])});
  }
  return group;
}

// The two lotteries' own sites (the game's own first) and the welfare
// lottery's news site; the other places are offered.
RecommendationGroup WebSites(Game game) {
  RecommendationGroup group{"彩票官方网站", {}};
  const RecommendationItem welfare{"https://www.cwl.gov.cn", "中国福利彩票 官方网站"};
  const RecommendationItem sports{"https://www.lottery.gov.cn", "中国体育彩票 官方网站"};
  group.items = game == Game::kThreeD ? std::vector{welfare, sports} : std::vector{sports, welfare};
  // This makes three real addresses; the loop below adds seven placeholders to reach ten.
  group.items.push_back({"https://www.zhcw.com", "中彩网 福利彩票资讯"});
  while (group.items.size() < 10) group.items.push_back({"网站推荐位 虚位以待", "彩票资讯网站推荐位，欢迎申请"});
  return group;
}

}  // namespace

std::vector<RecommendationGroup> RecommendationGroups(Game game) {
  // The order is that of kRecommendationKinds; a group moved here needs its kind moved there too.
  return {
      OfferedGroup(game, {"彩民交流群", "交流", "群", 11,
                          {"此推荐位空缺，欢迎彩民群申请入驻", "理性购彩，量力而行", "交流心得，共同进步"}}),
      OfferedGroup(game, {"专家推荐", "专家席位", "", 10,
                          {"诚邀资深分析专家申请入驻", "分析仅供参考，不作中奖承诺", "专家推荐位空缺，欢迎申请"}}),
      OfferedGroup(game, {"合买群推荐", "合买", "群", 10,
                          {"合买群推荐位空缺，欢迎群主申请", "合买有风险，参与须谨慎", "量力而行，理性合买"}}),
      WebSites(game),
  };
}

const PasswordSettings& DefaultPasswordSettings() {
  static const PasswordSettings settings;
  return settings;
}

std::string Md5WithFixedSuffix(std::string_view bytes, const PasswordSettings& s) {
  std::string message(bytes);
  message += s.md5_suffix;
  return crypto::ToHex(crypto::Md5(message));
}

// The MD5 suffix goes in before hashing, the database suffix after it, so the password is 32 hex
// digits followed by the plain suffix.
std::string BuildDatabasePassword(const PasswordSettings& s) {
  return Md5WithFixedSuffix(s.database_seed, s) + s.database_suffix;
}

std::string BuildInfoDatabasePassword(const PasswordSettings& s) {
  return s.info_pieces[0] + s.info_pieces[1] + s.info_pieces[2];
}

const ExchangeSettings& DefaultExchangeSettings() {
  static const ExchangeSettings settings;
  return settings;
}

crypto::DesKey HistoryCipherKey(const ExchangeSettings& s) {
  std::string key;
  for (const std::string& piece : s.history_key_pieces) key += piece;
  const crypto::Md5Digest digest = crypto::Md5(key);
  crypto::DesKey out{};
  // The 8-byte key is the first half of the 16-byte digest.
  std::copy_n(digest.begin(), out.size(), out.begin());
  return out;
}

std::string TransportPassword(std::string_view product_full_name, const ExchangeSettings& s) {
  std::string seed(product_full_name);
  seed += s.transport_piece;
  // Uses the default PasswordSettings whatever `s` holds. The hashed bytes are the name, the
  // transport piece and then the fixed MD5 suffix.
  return Md5WithFixedSuffix(seed);
}

std::string RequestCode(std::string_view joined_values, const ExchangeSettings& s) {
  std::string message(joined_values);
  message += s.request_salt;
  // Calls Md5 directly, so the fixed suffix that TransportPassword gets from Md5WithFixedSuffix is
  // not part of this message.
  return crypto::ToHex(crypto::Md5(message));
}

}  // namespace config
