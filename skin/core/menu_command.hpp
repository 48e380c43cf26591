#pragma once
// How a skin menu's command ids name their menu and item: the id is the
// menu's 1-based index followed by the item's 1-based index in four digits
// (menu 2, item 3: 20003). A command of four digits or fewer names menu 0,
// which is no menu. Portable: no window code.

#include <cstdint>

namespace skin::core {

struct MenuCommand {
  std::uint64_t menu = 0;
  int item = 0;
  friend bool operator==(const MenuCommand&, const MenuCommand&) = default;
};

inline constexpr std::uint64_t kMenuCommandItemRange = 10000;

constexpr std::uint64_t MenuCommandId(std::uint64_t menu, int item) {
  return menu * kMenuCommandItemRange + static_cast<std::uint64_t>(item);
}
constexpr MenuCommand SplitMenuCommand(std::uint64_t command) {
  return {command / kMenuCommandItemRange, static_cast<int>(command % kMenuCommandItemRange)};
}

}  // namespace skin::core
