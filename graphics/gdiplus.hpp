#pragma once
// Start-up and shut-down of GDI+ for the graphics layer.
//
// StartGdiplus loads "gdiplus.dll" (the program has no link-time import of
// it), resolves the flat function table once by name and starts GDI+; from
// then on every wrapper calls through that table. The first start that
// succeeds also arranges the shut-down at exit, which C++ runs after the
// objects made later (the program's globals, the skin's records and every
// wrapper they hold) are destroyed, so GDI+ is stopped last of all and never
// from a window procedure. A wrapper destroyed after the shut-down calls
// nothing.
//
// Windows only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace graphics {

// Starts GDI+ with the interface version (1 when not given); returns the
// token, 0 when GDI+ could not be loaded or started.
std::uintptr_t StartGdiplus(std::optional<int> version = std::nullopt);

// Ends GDI+ for `token`; without one, for the token StartGdiplus kept
// (which is then forgotten). A token of 0 does nothing.
void StopGdiplus(std::optional<std::uintptr_t> token = std::nullopt);

// The flat functions that "gdiplus.dll" does not have (after a start).
std::vector<std::string> MissingFlatFunctions();

}  // namespace graphics
