/*
 * Gathers the about window's strings from the product configuration; the edition picks the
 * background picture, and an empty configured address stays an empty link text.
 */
#include "app/core/about_texts.hpp"

namespace shell {

AboutTexts AboutWindowTexts(const config::ProductConfig& product, const std::string& full_name) {
  AboutTexts t;
  t.caption = "关于" + full_name;
  t.product_line = "品 名： " + full_name;
  t.version = product.version_text;
  t.home_page = product.home_page_address;
  t.mail = product.mail_address;
  t.background = product.edition == stats::Edition::kTavrin ? "about.jpg" : "aboutzqv.jpg";
  return t;
}

}  // namespace shell
