#pragma once
// The addresses the program hands to the system's shell. They come from the
// product configuration, never from the user, and still only two kinds
// pass: a web page and a mail address. Anything else (a file, a program, a
// command line, another protocol) is never opened.

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// "http://" or "https://", a host, then printable ASCII without blanks or
// quotes.
bool IsWebAddress(std::string_view address);

// A plain mail address "name@host" (printable ASCII, no blanks, no quotes,
// no '?', '&' or further '@') as the "mailto:" link that opens it; nothing
// for any other text. An address given with "mailto:" already is taken
// without it.
std::optional<std::string> MailLinkOf(std::string_view address);

// The link the shell is given for `address`: a web address as it is, a mail
// address as its "mailto:" link; nothing for anything else.
std::optional<std::string> OpenableLinkOf(std::string_view address);

}  // namespace shell
