/*
 * Holds the single options object, built on first use and changed in place, so references already
 * taken see later changes.
 */
#include "skin/core/options.hpp"

namespace skin::core {

ModuleOptions& SkinModuleOptions() {
  static ModuleOptions options;
  return options;
}

void ResetSkinModuleOptions() { SkinModuleOptions() = ModuleOptions{}; }

void SetSkinControlOptions(bool auto_attach, std::optional<int> alpha, std::optional<int> trackbar_style) {
  ModuleOptions& options = SkinModuleOptions();
  options.auto_attach_controls = auto_attach;
  options.control_alpha = alpha.value_or(160);
  // Presence decides, not the value: a given 160 still means transparent.
  options.transparent_controls = alpha.has_value();
  options.trackbar_style = trackbar_style.value_or(1);
}

}  // namespace skin::core
