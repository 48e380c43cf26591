#include "app/config/product_config.hpp"

#include <gtest/gtest.h>

#include "platform/crypto/digest.hpp"
#include "platform/text/gbk_print.hpp"

namespace config {
namespace {

TEST(ProductConfig, FullNameByEditionAndGame) {
  struct Case {
    const char* edition;
    const char* game;
    const char* full_name;
  };
  const Case cases[] = {
      {"Zorbin", "3d", "福彩3DZorbin"}, {"Tavrin", "3d", "福彩3DTavrin"}, {"Tavrin", "p3", "排列3Tavrin"},
      {"Zorbin", "p3", "排列3Zorbin"},  {"Other", "3d", ""},              {"Zorbin", "p5", ""},
  };
  for (const Case& c : cases) {
    ProductConfig product;
    product.edition_word = c.edition;
    product.game_code = c.game;
    EXPECT_EQ(text::Gbk(ProductFullName(product)), text::Gbk(c.full_name));
  }
  EXPECT_EQ(ProductConfig{}.version_text, "V3.62");
}

// Each name the build can be configured with gives back the configuration
// with that full name; nothing else is taken for one.
TEST(ProductConfig, ConfigurationByFullName) {
  struct Case {
    const char* name;
    const char* edition;
    const char* game;
  };
  const Case cases[] = {
      {"福彩3DZorbin", "Zorbin", "3d"},
      {"福彩3DTavrin", "Tavrin", "3d"},
      {"排列3Zorbin", "Zorbin", "p3"},
      {"排列3Tavrin", "Tavrin", "p3"},
  };
  ASSERT_EQ(std::size(cases), kProductNames.size());
  for (std::size_t i = 0; i < kProductNames.size(); ++i) {
    EXPECT_EQ(text::Gbk(kProductNames[i]), text::Gbk(cases[i].name));
    const std::optional<ProductConfig> product = ProductConfigNamed(cases[i].name);
    ASSERT_TRUE(product.has_value()) << text::Gbk(cases[i].name);
    EXPECT_EQ(product->edition_word, cases[i].edition);
    EXPECT_EQ(product->game_code, cases[i].game);
    EXPECT_EQ(product->version_text, "V3.62");
    EXPECT_EQ(text::Gbk(ProductFullName(*product)), text::Gbk(cases[i].name));
  }
  EXPECT_EQ(text::Gbk(ProductFullName(ProductConfig{})), text::Gbk(kProductNames[0])) << "the default";
  for (const char* other : {"", "福彩3D", "排列3", "福彩3Dzorbin", "排列5Tavrin", "福彩3DZorbin "}) {
    EXPECT_FALSE(ProductConfigNamed(other).has_value()) << text::Gbk(other);
  }
}

TEST(ProductConfig, PasswordsAreBuiltFromTheirSettings) {
  PasswordSettings s;
  // MD5 of nothing is the MD5 of the suffix alone.
  EXPECT_EQ(Md5WithFixedSuffix("", s), crypto::ToHex(crypto::Md5(s.md5_suffix)));
  const std::string password = BuildDatabasePassword(s);
  EXPECT_EQ(password.size(), 32 + s.database_suffix.size());
  EXPECT_EQ(password, BuildDatabasePassword());
  EXPECT_EQ(BuildReferencePoolPassword(), password);
  s.database_seed = "another";
  EXPECT_NE(BuildDatabasePassword(s), password);
  EXPECT_NE(BuildInfoDatabasePassword(), password);
}

}  // namespace
}  // namespace config
