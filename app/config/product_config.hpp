#pragma once
// The product's configuration and its derived secrets, in one place. The
// values the shipped data files were made with and the values the program
// opens them with must agree, so both the program and the build's data
// tool take them from here.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/cipher.hpp"
#include "stats/core/edition.hpp"

namespace config {

// The product's two games. The game code is read once, where the product
// configuration is read (ParseGame); everything after that asks this enum.
enum class Game {
  kThreeD,     // 福彩3D, the history "3d.dat"
  kPickThree,  // 排列3, the history "p3.dat" (with 排列5's "pl5.dat")
};

inline constexpr std::array<Game, 2> kGames = {Game::kThreeD, Game::kPickThree};

// The game's code ("3d", "p3"): the stem of its history's file name and the
// word the tools take.
constexpr std::string_view GameCode(Game game) { return game == Game::kThreeD ? "3d" : "p3"; }

// The game of a game code ("3d", "p3", exactly); nothing for any other text.
std::optional<Game> ParseGame(std::string_view code);

struct ProductConfig {
  std::string version_text = "V3.62";
  stats::Edition edition = stats::Edition::kZorbin;
  Game game = Game::kThreeD;
  // The product's web pages and the customer-service chat link, opened in
  // the user's browser. This build has none: the menu items and the
  // navigation button then do nothing.
  std::string home_page_address;
  std::string forum_address;
  std::string chat_address;
  // The maker's e-mail address the about window links to (plain, without
  // "mailto:"); none in this build either.
  std::string mail_address;
};

// The edition of an edition word ("Zorbin", "Tavrin", exactly); nothing
// for any other text. The one place the word is read.
std::optional<stats::Edition> ParseEdition(std::string_view word);

// The lottery name followed by the edition word ("福彩3D" or "排列3").
std::string ProductFullName(const ProductConfig& product);

// The selection window's recommendation list: four groups of items, each
// item a title line and a second line (its slogan). In the first three
// groups the title ends with what a click copies (after its last blank);
// in the fourth the title is the web address a click opens.
struct RecommendationItem {
  std::string title;
  std::string second_line;
};
struct RecommendationGroup {
  std::string caption;
  std::vector<RecommendationItem> items;
};
enum class RecommendationKind { kChatGroups, kExperts, kJointPurchase, kWebSites };
inline constexpr std::array<RecommendationKind, 4> kRecommendationKinds = {
    RecommendationKind::kChatGroups, RecommendationKind::kExperts, RecommendationKind::kJointPurchase,
    RecommendationKind::kWebSites};

// The game as the list names it: "福彩3D" or "体彩排列3".
std::string RecommendationGameName(Game game);
// The groups in list order (kRecommendationKinds): the first three
// captioned with the game's name, then the web sites.
std::vector<RecommendationGroup> RecommendationGroups(Game game);

// The configurations the product is built as, by full name; the first is
// the default. The build picks one (the CMake setting PRODUCT).
inline constexpr std::array<std::string_view, 4> kProductNames = {"福彩3DZorbin", "福彩3DTavrin", "排列3Zorbin",
                                                                  "排列3Tavrin"};

// The configuration whose full name is `full_name` (GBK): its edition word
// and game, the other values as in every configuration. Nothing for
// any other name.
std::optional<ProductConfig> ProductConfigNamed(std::string_view full_name);

// The pieces every password is built from. They are settings of the
// product, kept here with their defaults instead of literals in the code.
struct PasswordSettings {
  // Appended to the bytes of every MD5 the program takes (4 bytes).
  std::string md5_suffix = "t3dS";
  // The common database password: MD5 of the seed, then the short suffix.
  std::string database_seed = "working-history-and-pool";
  std::string database_suffix = "k7";
  // The information database's password, joined from its pieces.
  std::string info_pieces[3] = {"vx", "kwz", "-info"};
};

const PasswordSettings& DefaultPasswordSettings();

// MD5 of `bytes` followed by the fixed suffix, as 32 lower-case hex digits.
std::string Md5WithFixedSuffix(std::string_view bytes, const PasswordSettings& s = DefaultPasswordSettings());

// The one password every lottery database is opened with (all but the
// information database and the swap file).
std::string BuildDatabasePassword(const PasswordSettings& s = DefaultPasswordSettings());
// The working files' password: the same value, under the name the tables use.
inline std::string BuildReferencePoolPassword() { return BuildDatabasePassword(); }

std::string BuildInfoDatabasePassword(const PasswordSettings& s = DefaultPasswordSettings());

// The secrets of the data exchange and of the texts the program keeps
// enciphered. The program and the data server take them from here, so both
// ends agree; the data they read was made with these defaults.
struct ExchangeSettings {
  // The history key: the server enciphers history files under it. Joined
  // from its four pieces; its MD5's first 8 bytes are the DES key.
  std::string history_key_pieces[4] = {"tdh", "\x37\x2d\x31", "9c4", "-hist"};
  // Appended to the product's full name for the password of a history file
  // in transit; the downloaded file is written back under the common
  // database password before it replaces anything.
  std::string transport_piece = "-transport-v1";
  // Appended to the request's values before their MD5 gives `code` (7 bytes).
  std::string request_salt = "Tq7#pL2";
  // The RC4 key of the link texts the about window keeps enciphered: four
  // ASCII letters and three Chinese characters, 10 bytes in GBK.
  std::string rc4_key = "Tdxk主页链";
};

const ExchangeSettings& DefaultExchangeSettings();

// The 8-byte DES key of the history key.
crypto::DesKey HistoryCipherKey(const ExchangeSettings& s = DefaultExchangeSettings());

// The password a history file travels under, for the product named (GBK).
std::string TransportPassword(std::string_view product_full_name,
                              const ExchangeSettings& s = DefaultExchangeSettings());

// `code` of a request: MD5 (32 lower-case hex digits) of its values joined
// without separators, in request order, with the salt at the end.
std::string RequestCode(std::string_view joined_values, const ExchangeSettings& s = DefaultExchangeSettings());

}  // namespace config
