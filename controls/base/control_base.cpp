/*
 * Ties an object to a window and undoes the tie again. Both attach paths go through Enter, which
 * records the window, takes a registry ticket and sets the marks; the subclassed path then routes
 * messages through Receive to WindowProc. Detach reverses this from the stored window, ticket and
 * subclass id, and a second call does nothing.
 */
#include "controls/base/control_base.hpp"

#include <utility>

namespace controls {

namespace {

std::function<int(HWND)>& SkinnedAncestorLookup() {
  // Allocated once and never freed, so the hook stays usable even while other statics are being
  // destroyed.
  static auto* lookup = new std::function<int(HWND)>();
  return *lookup;
}

void SetNumber(HWND window, const wchar_t* name, INT_PTR value) {
  if (name) SetPropW(window, name, reinterpret_cast<HANDLE>(value));
}

constexpr INT_PTR kChainMarker = 1;

}  // namespace

void SetSkinnedAncestorLookup(std::function<int(HWND)> lookup) { SkinnedAncestorLookup() = std::move(lookup); }

ControlBase::~ControlBase() {
  *alive_ = false;
  Detach();
}

std::int32_t ControlBase::Command(int code, std::int32_t a, std::int32_t b) {
  switch (static_cast<ControlCommand>(code)) {
    case ControlCommand::kSetRedrawFlag:
      redraw_ = a == 1;
      return 0;
    case ControlCommand::kRedrawFlag:
      return redraw_ ? 1 : 0;
    case ControlCommand::kRedraw:
      Redraw();
      return 0;
    case ControlCommand::kClientSize: {
      const auto width = static_cast<std::uint32_t>(client_width_) & 0xFFFFu;
      const auto height = static_cast<std::uint32_t>(client_height_) & 0xFFFFu;
      // 300 by 40 gives 40 << 16 | 300 = 2621740. The masks above stop a negative width from
      // spilling into the height: -3 goes in as 0xFFFD.
      return static_cast<std::int32_t>(height << 16 | width);
    }
    case ControlCommand::kSetClientSize: {
      const auto packed = static_cast<std::uint32_t>(b);
      client_width_ = static_cast<std::int16_t>(packed & 0xFFFFu);
      client_height_ = static_cast<std::int16_t>(packed >> 16);
      return 0;
    }
  }
  return 0;
}

void ControlBase::Redraw() {
  redraw_ = true;
  if (bound_window_) InvalidateRect(bound_window_, nullptr, FALSE);
}

void ControlBase::OnNotify(std::int32_t, std::int32_t) {}

void ControlBase::Enter(HWND window) {
  bound_window_ = window;
  ticket_ = listing_ == Listing::kListed ? Registry().Bind(window, this) : Registry().Follow(window, this);
  if (properties_.index) {
    const auto& lookup = SkinnedAncestorLookup();
    SetNumber(window, win32::property::kWindowIndex, lookup ? lookup(window) : 0);
    SetNumber(window, properties_.index, ticket_.index);
    SetNumber(window, properties_.previous_procedure, kChainMarker);
  }
  redraw_ = true;
}

bool ControlBase::AttachSubclassed(HWND window) {
  if (bound_window_ || !window || !IsWindow(window)) return false;
  Enter(window);
  subclass_ = win32::Subclass(window, [this](const win32::WindowMessage& m) { return Receive(m); });
  if (subclass_) return true;
  // Undoes Enter after a failed subclass; OnDetach runs here too, though no message ever arrived.
  Detach();
  return false;
}

bool ControlBase::AttachOwnWindow(HWND window) {
  if (bound_window_ || !window) return false;
  Enter(window);
  return true;
}

LRESULT ControlBase::Receive(const win32::WindowMessage& m) {
  if (m.msg != WM_NCDESTROY) return WindowProc(m);
  // This copy keeps the flag readable if WindowProc destroys the object, when reading the member
  // itself would touch freed memory.
  const std::shared_ptr<bool> alive = alive_;
  const LRESULT result = WindowProc(m);
  if (*alive) Detach();
  return result;
}

void ControlBase::Detach() {
  if (!bound_window_) return;
  if (subclass_) win32::RemoveSubclass(bound_window_, std::exchange(subclass_, 0));
  OnDetach();
  Registry().Release(ticket_, bound_window_, this);
  // Cleared last, so OnDetach can still ask for Window().
  bound_window_ = nullptr;
}

std::int32_t CallControlCommand(int index, int code, std::int32_t a, std::int32_t b) {
  const ControlRegistryEntry* entry = Registry().At(index);
  return entry && entry->control ? entry->control->Command(code, a, b) : 0;
}

}  // namespace controls
