#pragma once
// The edition word that keeps the console with its options; every other
// edition word gets the reduced layout.

#include <string_view>

namespace shell {

inline constexpr std::string_view kTavrinEdition = "Tavrin";

}  // namespace shell
