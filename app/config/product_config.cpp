#include "app/config/product_config.hpp"

#include <algorithm>

#include "platform/crypto/digest.hpp"

namespace config {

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

const PasswordSettings& DefaultPasswordSettings() {
  static const PasswordSettings settings;
  return settings;
}

std::string Md5WithFixedSuffix(std::string_view bytes, const PasswordSettings& s) {
  std::string message(bytes);
  message += s.md5_suffix;
  return crypto::ToHex(crypto::Md5(message));
}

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
  std::copy_n(digest.begin(), out.size(), out.begin());
  return out;
}

std::string TransportPassword(std::string_view product_full_name, const ExchangeSettings& s) {
  std::string seed(product_full_name);
  seed += s.transport_piece;
  return Md5WithFixedSuffix(seed);
}

std::string RequestCode(std::string_view joined_values, const ExchangeSettings& s) {
  std::string message(joined_values);
  message += s.request_salt;
  return crypto::ToHex(crypto::Md5(message));
}

}  // namespace config
