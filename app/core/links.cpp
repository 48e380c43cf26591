/*
 * Turns configured text into a link for the shell, or into nothing. A web address passes
 * unchanged; any other text is tried as a mail address. Both routes share one character filter, so
 * blanks, quotes, angle brackets, backslashes and non-ASCII bytes are refused in either.
 */
#include "app/core/links.hpp"

#include <algorithm>

namespace shell {
namespace {

// Printable ASCII that cannot end an argument or start another one.
bool IsPlainLinkText(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c > 0x20 && c < 0x7F && c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\' && c != '`';
  });
}

}  // namespace

bool IsWebAddress(std::string_view address) {
  std::string_view rest;
  if (address.starts_with("https://")) {
    rest = address.substr(8);
  } else if (address.starts_with("http://")) {
    rest = address.substr(7);
  } else {
    return false;
  }
  return IsPlainLinkText(rest) && rest.front() != '/';
}

std::optional<std::string> MailLinkOf(std::string_view address) {
  if (address.starts_with("mailto:")) address.remove_prefix(7);
  const std::size_t at = address.find('@');
  if (!IsPlainLinkText(address) || at == 0 || at == std::string_view::npos || at + 1 == address.size()) return {};
  // The split is at the first '@', so a second one turns up here: "a@b@c" splits at index 1 and is
  // refused at index 3.
  if (address.find_first_of("@?&/:", at + 1) != std::string_view::npos) return {};
  if (address.substr(0, at).find_first_of("?&/:") != std::string_view::npos) return {};
  return "mailto:" + std::string(address);
}

std::optional<std::string> OpenableLinkOf(std::string_view address) {
  if (IsWebAddress(address)) return std::string(address);
  return MailLinkOf(address);
}

}  // namespace shell
