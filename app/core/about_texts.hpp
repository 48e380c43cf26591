#pragma once
// What the about window shows, from the product configuration.

#include <string>

#include "app/config/product_config.hpp"

namespace shell {

struct AboutTexts {
  std::string caption;       // "关于" + the product's full name, no blank between
  std::string product_line;  // "品 名： " + the full name
  std::string version;       // the version text
  std::string home_page;     // the home-page link's text: the configured address, or empty
  std::string mail;          // the e-mail link's text: the configured address, or empty
  std::string background;    // the picture under the run directory's "res": "about.jpg" (Tavrin), else "aboutzqv.jpg"
};

inline constexpr std::string_view kAboutGreeting = "感谢您使用我们的产品";
inline constexpr std::string_view kAboutCredit = "本软件数据仅供参考  版权所有 开发组";

// The texts of the product `product` whose full name is `full_name`.
AboutTexts AboutWindowTexts(const config::ProductConfig& product, const std::string& full_name);

}  // namespace shell
