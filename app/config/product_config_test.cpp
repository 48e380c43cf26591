#include "app/config/product_config.hpp"

#include <gtest/gtest.h>

#include "platform/crypto/digest.hpp"
#include "platform/text/gbk_print.hpp"

namespace config {
namespace {

TEST(ProductConfig, FullNameByEditionAndGame) {
  using stats::Edition;
  struct Case {
    Edition edition;
    const char* game;
    const char* full_name;
  };
  const Case cases[] = {
      {Edition::kZorbin, "3d", "福彩3DZorbin"}, {Edition::kTavrin, "3d", "福彩3DTavrin"},
      {Edition::kTavrin, "p3", "排列3Tavrin"},  {Edition::kZorbin, "p3", "排列3Zorbin"},
      {Edition::kZorbin, "p5", ""},
  };
  for (const Case& c : cases) {
    ProductConfig product;
    product.edition = c.edition;
    product.game_code = c.game;
    EXPECT_EQ(text::Gbk(ProductFullName(product)), text::Gbk(c.full_name));
  }
  EXPECT_EQ(ProductConfig{}.version_text, "V3.62");
}

TEST(ProductConfig, EditionWordIsReadExactly) {
  EXPECT_EQ(ParseEdition("Zorbin"), stats::Edition::kZorbin);
  EXPECT_EQ(ParseEdition("Tavrin"), stats::Edition::kTavrin);
  for (const char* other : {"", "tavrin", "Tavrin ", "Other"}) EXPECT_EQ(ParseEdition(other), std::nullopt) << other;
  for (const stats::Edition edition : stats::kEditions) EXPECT_EQ(ParseEdition(stats::EditionWord(edition)), edition);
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
