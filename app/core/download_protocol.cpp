/*
 * Builds the request texts and makes or opens the replies, working on bytes alone without network
 * or file access. HistoryRequestTarget puts the escaped values beside a code computed over the raw
 * ones. SealHistoryFile and OpenHistoryReply undo each other as long as both use the same
 * settings, and a reply that does not fit comes back as an empty optional.
 */
#include "app/core/download_protocol.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/crypto/cipher.hpp"
#include "platform/http/http_client.hpp"

namespace shell {

std::string HistoryRequestCode(const HistoryRequest& request, const config::ExchangeSettings& s) {
  return config::RequestCode(request.issue + request.name + request.version, s);
}

std::string HistoryRequestTarget(const HistoryRequest& request, const config::ExchangeSettings& s) {
  std::string target(kHistoryPath);
  target += "?qh=" + http::EscapeQueryValue(request.issue);
  target += "&name=" + http::EscapeQueryValue(request.name);
  target += "&ver=" + http::EscapeQueryValue(request.version);
  target += "&code=" + HistoryRequestCode(request, s);
  return target;
}

std::string NamedRequestTarget(std::string_view path, std::string_view product_full_name) {
  return std::string(path) + "?name=" + http::EscapeQueryValue(product_full_name);
}

// A 5-byte file gives 4 + 5 = 9 bytes, padded to 16; a 4-byte file fills 8 and gets no padding.
std::string SealHistoryFile(std::string_view file_bytes, const config::ExchangeSettings& s) {
  const auto n = static_cast<std::uint32_t>(file_bytes.size());
  std::string plain;
  plain.reserve(file_bytes.size() + 12);
  for (int i = 0; i < 4; ++i) plain.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
  plain.append(file_bytes);
  while (plain.size() % 8 != 0) plain.push_back('\0');
  return crypto::DesEcbEncrypt(config::HistoryCipherKey(s), plain).value_or(std::string());
}

std::optional<std::string> OpenHistoryReply(std::string_view reply, const config::ExchangeSettings& s) {
  if (reply.size() < 8 || reply.size() % 8 != 0) return std::nullopt;
  std::optional<std::string> plain = crypto::DesEcbDecrypt(config::HistoryCipherKey(s), reply);
  if (!plain) return std::nullopt;
  std::uint32_t raw = 0;
  for (int i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(static_cast<unsigned char>((*plain)[i])) << (8 * i);
  // Read as signed, a length of 2^31 or more turns negative and is refused below.
  const auto n = static_cast<std::int32_t>(raw);
  if (n <= 0) return std::nullopt;
  const auto length = static_cast<std::size_t>(n);
  // The first test keeps the reads inside the body. The second allows at most 7 bytes of padding,
  // so n = 4 in 16 bytes is refused.
  if (length > reply.size() - 4 || reply.size() >= length + 12) return std::nullopt;
  for (std::size_t i = 4 + length; i < plain->size(); ++i) {
    if ((*plain)[i] != '\0') return std::nullopt;
  }
  return plain->substr(4, length);
}

std::string NoticeReply(std::string_view notice) { return std::string(notice) + std::string(kLiveReply); }

std::optional<std::string> NoticeOfReply(std::string_view reply) {
  if (reply.find(kLiveReply) == std::string_view::npos) return std::nullopt;
  // A marker that was found means at least 8 bytes, so the subtraction cannot wrap.
  return std::string(reply.substr(0, reply.size() - kLiveReply.size()));
}

std::string WrapUpgradeNotice(std::string_view text) {
  constexpr std::size_t kPiece = 40;
  constexpr std::string_view kLineEnd = "   \r\n";
  std::string out;
  std::size_t at = 0;
  // The body runs once even for an empty text, which gives a bare line end.
  do {
    const std::string_view piece = text.substr(at, kPiece);
    out.append(piece);
    if (at == 0 || piece.size() == kPiece) out.append(kLineEnd);
    at += kPiece;
  } while (at < text.size());
  return out;
}

std::string FailureLabel(std::string_view outcome, bool* upgrade) {
  *upgrade = false;
  if (outcome.find(kTipPrefix) == std::string_view::npos) return std::string(kBusyLabel);
  constexpr std::size_t kPrefixBytes = 10;  // "友情提示："
  // The tip words alone are 8 bytes in GBK, and substr throws when it starts past the end.
  std::string rest(outcome.substr(std::min(kPrefixBytes, outcome.size())));
  *upgrade = rest.find(kUpgradeWord) != std::string::npos;
  return rest;
}

}  // namespace shell
