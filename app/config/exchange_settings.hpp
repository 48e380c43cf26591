#pragma once
// The secrets of the data exchange with a data server, kept as settings with
// their defaults here, beside the database passwords: the program and the
// data server take them from this one place, so both ends agree.

#include <string>
#include <string_view>

#include "platform/crypto/cipher.hpp"

namespace config {

struct ExchangeSettings {
  // The history key: the server enciphers history files under it. Joined
  // from its four pieces; its MD5 gives the 8-byte DES key.
  std::string history_key_pieces[4] = {"tdh", "\x37\x2d\x31", "9c4", "-hist"};
  // Appended to the product's full name for the password of a history file
  // in transit; the downloaded file is written back under the common
  // database password before it replaces anything.
  std::string transport_piece = "-transport-v1";
  // Appended to the request's values before their MD5 gives `code` (7 bytes).
  std::string request_salt = "Tq7#pL2";
};

const ExchangeSettings& DefaultExchangeSettings();

crypto::DesKey HistoryCipherKey(const ExchangeSettings& s = DefaultExchangeSettings());

// The password a history file travels under, for the product named (GBK).
std::string TransportPassword(std::string_view product_full_name,
                              const ExchangeSettings& s = DefaultExchangeSettings());

// `code` of a request: MD5 (32 lower-case hex digits) of its values joined
// without separators, in request order, with the salt at the end.
std::string RequestCode(std::string_view joined_values, const ExchangeSettings& s = DefaultExchangeSettings());

}  // namespace config
