/*
 * Checks the address parser and the query escaper on fixed inputs, without any network. Accepted
 * addresses are compared part by part, refused ones only for giving nothing.
 */
#include <gtest/gtest.h>

#include "platform/http/http_client.hpp"

namespace http {
namespace {

TEST(ParseUrl, SplitsHostPortAndTargetAndRefusesWhatIsNoAddress) {
  struct Case {
    const char* url;
    bool ok;
    const char* host;
    int port;
    const char* target;
  } cases[] = {
      {"http://127.0.0.1:8080/test.asp", true, "127.0.0.1", 8080, "/test.asp"},
      {"HTTP://data.example/newdata.asp?qh=1&name=x", true, "data.example", 80, "/newdata.asp?qh=1&name=x"},
      {"http://host", true, "host", 80, "/"},
      {"http://host?x=1", true, "host", 80, "/?x=1"},
      {"https://host/", false, "", 0, ""},
      {"http://:80/", false, "", 0, ""},
      {"http://host:0/", false, "", 0, ""},
      {"http://host:70000/", false, "", 0, ""},
      {"http://host:8x/", false, "", 0, ""},
      {"http://ho st/", false, "", 0, ""},
      {"http://host/a b", false, "", 0, ""},
      // The text a failed server search leaves is no address.
      {"\xB4\xED\xCE\xF3\xA3\xA1/test.asp", false, "", 0, ""},
      {"", false, "", 0, ""},
  };
  for (const Case& c : cases) {
    const std::optional<Url> url = ParseUrl(c.url);
    // A wrong verdict ends the whole test here, which also keeps the lines below from reading an
    // empty optional.
    ASSERT_EQ(url.has_value(), c.ok) << c.url;
    if (!url) continue;
    EXPECT_EQ(url->host, c.host) << c.url;
    EXPECT_EQ(url->port, c.port) << c.url;
    EXPECT_EQ(url->target, c.target) << c.url;
  }
}

TEST(EscapeQueryValue, KeepsUnreservedBytesAndEscapesEveryOther) {
  EXPECT_EQ(EscapeQueryValue("2024089"), "2024089");
  EXPECT_EQ(EscapeQueryValue("V3.62-a_b~"), "V3.62-a_b~");
  EXPECT_EQ(EscapeQueryValue("a b&c=d?e%"), "a%20b%26c%3Dd%3Fe%25");
  // The literal is split because a hex escape swallows every hex digit after it: "\xCA3D" would be
  // read as one escape.
  EXPECT_EQ(EscapeQueryValue("\xB8\xA3\xB2\xCA"
                             "3D"),
            "%B8%A3%B2%CA3D");
  // The explicit length keeps the zero byte, at which a plain C string would end.
  EXPECT_EQ(EscapeQueryValue(std::string_view("\0\xFF", 2)), "%00%FF");
}

}  // namespace
}  // namespace http
