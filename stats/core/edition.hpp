#pragma once
// The product's two editions. The edition word is read once, where the
// product configuration is read (config::ParseEdition); everything after
// that asks this enum, never the text.

#include <array>
#include <string_view>

namespace stats {

enum class Edition {
  kZorbin,  // the reduced layout: no console, no class tables
  kTavrin,  // the console with its options, the condition filter, the class tables
};

inline constexpr std::array<Edition, 2> kEditions = {Edition::kZorbin, Edition::kTavrin};

// The edition's word as the product writes it (captions, product names).
constexpr std::string_view EditionWord(Edition edition) {
  return edition == Edition::kTavrin ? "Tavrin" : "Zorbin";
}

}  // namespace stats
