/*
 * Runs a table of addresses through OpenableLinkOf, which covers the web and the mail route
 * together, and then checks the about window's texts. The second test fills one product
 * configuration in two steps, so its later expectations build on the values set earlier.
 */
#include "app/core/links.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/about_texts.hpp"
#include "platform/text/gbk_print.hpp"

namespace shell {
namespace {

using text::Gbk;

TEST(Links, OnlyWebPagesAndMailAddressesReachTheShell) {
  struct Case {
    const char* address;
    const char* link;  // nullptr: never opened
  };
  const Case cases[] = {
      {"https://example.com/", "https://example.com/"},
      {"http://example.com/a?b=1&c=2", "http://example.com/a?b=1&c=2"},
      {"maker@example.com", "mailto:maker@example.com"},
      {"mailto:maker@example.com", "mailto:maker@example.com"},
      {"", nullptr},
      {"https://", nullptr},
      {"http:///etc/passwd", nullptr},
      {"https://example.com/a b", nullptr},
      {"https://example.com/\"x", nullptr},
      {"file:///C:/Windows/system32/cmd.exe", nullptr},
      {"C:\\Windows\\notepad.exe", nullptr},
      {"calc", nullptr},
      {"javascript:alert(1)", nullptr},
      {"HTTP://EXAMPLE.COM", nullptr},
      {"@example.com", nullptr},
      {"maker@", nullptr},
      {"maker@example.com?subject=x", nullptr},
      {"a@b@c", nullptr},
      {"mailto:", nullptr},
      {"maker @example.com", nullptr},
      {"https://example.com/\n", nullptr},
      {"https://例子.com", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> link = OpenableLinkOf(c.address);
    if (c.link) {
      // value_or makes a wrongly refused address fail as a mismatch with "(none)" instead of
      // reading an empty optional.
      EXPECT_EQ(link.value_or("(none)"), c.link) << c.address;
    } else {
      // The message is built only when the expectation fails, which means link holds a value and
      // can be dereferenced.
      EXPECT_FALSE(link) << c.address << " -> " << *link;
    }
  }
}

TEST(Links, AboutTextsFollowTheProduct) {
  config::ProductConfig p;
  p.version_text = "V9.1";
  AboutTexts t = AboutWindowTexts(p, "福彩3DZorbin");
  EXPECT_EQ(Gbk(t.caption), Gbk("关于福彩3DZorbin"));
  EXPECT_EQ(Gbk(t.product_line), Gbk("品 名： 福彩3DZorbin"));
  EXPECT_EQ(t.version, "V9.1");
  EXPECT_EQ(t.background, "aboutzqv.jpg");
  // With no addresses configured both texts stay empty.
  EXPECT_EQ(t.home_page, "");
  EXPECT_EQ(t.mail, "");
  p.edition = stats::Edition::kTavrin;
  p.home_page_address = "https://example.com/";
  p.mail_address = "maker@example.com";
  t = AboutWindowTexts(p, "排列3Tavrin");
  EXPECT_EQ(t.background, "about.jpg");
  EXPECT_EQ(t.home_page, "https://example.com/");
  // The window shows the mail address as configured, without the "mailto:" that MailLinkOf puts in
  // front.
  EXPECT_EQ(t.mail, "maker@example.com");
}

}  // namespace
}  // namespace shell
