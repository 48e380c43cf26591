/*
 * Keeps the menus in one function-local static vector, built on first use, and searches it in
 * order.
 */
#include "skin/menu_table.hpp"

namespace skin::core {

std::vector<SkinMenuRecord>& SkinMenuTable() {
  static std::vector<SkinMenuRecord> table;
  return table;
}

int FindSkinMenuIndex(HMENU menu) {
  auto& table = SkinMenuTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].menu == menu) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace skin::core
