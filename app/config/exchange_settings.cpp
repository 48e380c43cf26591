/*
 * Derives a DES key and two MD5 texts from the exchange settings by joining strings in a fixed
 * order and hashing them, so both ends must join the same bytes.
 */
#include "app/config/exchange_settings.hpp"

#include <algorithm>

#include "app/config/product_config.hpp"
#include "platform/crypto/digest.hpp"

namespace config {

const ExchangeSettings& DefaultExchangeSettings() {
  static const ExchangeSettings settings;
  return settings;
}

crypto::DesKey HistoryCipherKey(const ExchangeSettings& s) {
  std::string key;
  for (const std::string& piece : s.history_key_pieces) key += piece;
  const crypto::Md5Digest digest = crypto::Md5(key);
  crypto::DesKey out{};
  // MD5 gives 16 bytes and the key takes 8: the digest's second half is dropped.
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
