#pragma once
// The program's one way to bind a C++ object to a window: the control base.
//
// Every object that belongs to a window (a custom-drawn control, a control
// of the forms layer, a window of the program's own class) derives from
// ControlBase and is bound in one of two ways:
//
//  - An existing window, subclassed (platform/win32/subclass.hpp). The
//    subclass's callable captures the object, so each message reaches
//    WindowProc with no search; what WindowProc does not end itself goes
//    on with win32::CallNext to the procedure the window had before.
//
//      class Meter : public controls::ControlBase {
//       public:
//        Meter() : ControlBase(controls::kPanelProperties) {}
//        ~Meter() override { Detach(); }             // OnDetach runs while Meter still is
//        bool Create(HWND window) { return AttachSubclassed(window); }
//       private:
//        LRESULT WindowProc(const win32::WindowMessage& m) override {
//          if (m.msg == WM_ERASEBKGND) return 1;      // ended here
//          return win32::CallNext(m);                 // everything else goes on unchanged
//        }
//        void OnDetach() override { ... }            // the class's clean-up
//      };
//
//  - A window of the program's own class: CustomWindow with WindowClass<T>
//    (controls/base/custom_window.hpp) binds its object while the window
//    is being made; the object is found through the class's window extra
//    bytes on every message.
//
// Finding the object. ControlOf<T>(window) answers the T bound to the
// window, or nullptr: for a window bound to objects of other types only,
// for a window never bound, for a destroyed one. No window property is read
// to find an object; the properties below are marks for the skin.
//
// Binding takes an entry of the control registry (controls/base/
// registry.hpp; the lowest free one, or one more; none for an unlisted
// class, whose registry index stays 0), sets the redraw flag and
// marks the window with its class's properties: "Hw_FuID" (the index of the
// nearest skinned window, from the hook the skin installs; 0 without one),
// the class's index property (the registry index) and its previous-
// procedure property (a marker: the chain itself is the subclass's). A
// class without properties (kNoProperties) marks nothing. Properties are
// never removed.
//
// The skin reaches a control only through its registry index:
// CallControlCommand (index, code, a, b), with the codes of ControlCommand.
//
// Order. Binding, then messages; Detach removes the subclass (a message
// goes to the previous procedure again), runs OnDetach, frees the registry
// entry and forgets the window. The object may be bound again afterwards,
// to the same window or another; its registry index stays until then.
//
// Lifetime. Destroying the window detaches the object after WindowProc has
// seen WM_NCDESTROY, so no lookup of a destroyed window finds it. The
// destructor detaches too, but by then the derived part is gone: a class
// whose OnDetach has work calls Detach in its own destructor. An object
// bound by subclass is owned by whoever made it; a CustomWindow is owned by
// its window. A handler of the program that WindowProc calls may destroy
// the object (a click that closes the form): such a call is the last thing
// WindowProc does, and the base touches nothing of a destroyed object.
//
// Threads: the UI thread only; nothing here is locked.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "controls/base/registry.hpp"
#include "platform/win32/property_names.hpp"
#include "platform/win32/subclass.hpp"

namespace controls {

// What the skin asks of a control; any other code answers 0.
enum class ControlCommand : int {
  kSetRedrawFlag = 1,   // the flag := (a == 1)
  kRedrawFlag = 2,      // answers 1 when the flag is set, else 0
  kRedraw = 3,          // Redraw()
  kClientSize = 5,      // answers height << 16 | width (low 16 bits each)
  kSetClientSize = 6,   // width, height := b's low, high 16 bits, sign-extended
};

// The window properties a class marks its windows with.
struct ControlProperties {
  const wchar_t* index = nullptr;               // the registry index
  const wchar_t* previous_procedure = nullptr;  // a marker: the chain is the subclass's
};
inline constexpr ControlProperties kNoProperties{};
inline constexpr ControlProperties kNavBarProperties{win32::property::kOwnIndex, win32::property::kPreviousProcedure};
inline constexpr ControlProperties kGroupListProperties = kNavBarProperties;
inline constexpr ControlProperties kPanelProperties{win32::property::kPanelIndex,
                                                    win32::property::kPanelPreviousProcedure};
inline constexpr ControlProperties kScrollBarProperties{win32::property::kScrollBarIndex,
                                                        win32::property::kScrollBarPreviousProcedure};

// Whether a class's objects take an entry of the control registry. The
// custom-drawn controls do, so that the skin reaches them by index; the
// skin's own records of the standard controls it subclasses are found by
// their windows only and stay out of the registry's numbering.
enum class Listing { kListed, kUnlisted };

// The skin's start-up installs how the index of a window's nearest skinned
// window is found ("Hw_FuID"); until then, and for an empty hook, it is 0.
void SetSkinnedAncestorLookup(std::function<int(HWND)> lookup);

class ControlBase {
 public:
  ControlBase(const ControlBase&) = delete;
  ControlBase& operator=(const ControlBase&) = delete;

  HWND Window() const { return bound_window_; }
  bool Bound() const { return bound_window_ != nullptr; }
  // 0 until first bound; kept after a release.
  int RegistryIndex() const { return ticket_.index; }

  bool RedrawFlag() const { return redraw_; }
  void SetRedrawFlag(bool redraw) { redraw_ = redraw; }
  int ClientWidth() const { return client_width_; }
  int ClientHeight() const { return client_height_; }
  void SetClientSize(int width, int height) {
    client_width_ = width;
    client_height_ = height;
  }

  // A request of the skin; see ControlCommand.
  std::int32_t Command(int code, std::int32_t a, std::int32_t b);
  // Renders afresh: by default sets the redraw flag and invalidates the
  // window without erasing.
  virtual void Redraw();
  // A notification of a part the control holds (the grouped list hears its
  // scroll bar's moves here); nothing by default.
  virtual void OnNotify(std::int32_t a, std::int32_t b);

 protected:
  explicit ControlBase(const ControlProperties& properties = kNoProperties, Listing listing = Listing::kListed)
      : properties_(properties), listing_(listing) {}
  virtual ~ControlBase();

  // Binds the object to an existing window by subclassing it. False when
  // the object is bound already, the window is none or not this thread's.
  bool AttachSubclassed(HWND window);
  // Binds the object to a window of its own class, whose procedure reaches
  // the object itself (CustomWindow). False when bound already or no window.
  bool AttachOwnWindow(HWND window);
  // Lets go of the window; nothing when not bound.
  void Detach();

  // The window's messages while bound by subclass.
  virtual LRESULT WindowProc(const win32::WindowMessage& m) { return win32::CallNext(m); }
  // The class's clean-up, when the object lets go of its window.
  virtual void OnDetach() {}

 private:
  void Enter(HWND window);
  LRESULT Receive(const win32::WindowMessage& m);

  ControlProperties properties_;
  Listing listing_;
  HWND bound_window_ = nullptr;
  ControlRegistry::Ticket ticket_;
  win32::SubclassId subclass_ = 0;
  // False once the object is destroyed: what a message does after
  // WindowProc asks it first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool redraw_ = false;
  int client_width_ = 0;
  int client_height_ = 0;
};

// The T bound to the window; nullptr when none is.
template <typename T>
T* ControlOf(HWND window) {
  if (!window) return nullptr;
  for (ControlBase* control : Registry().On(window)) {
    if (auto* typed = dynamic_cast<T*>(control)) return typed;
  }
  return nullptr;
}

// The command's answer from the control of registry entry `index`; 0 for
// an index outside the registry or a released entry.
std::int32_t CallControlCommand(int index, int code, std::int32_t a, std::int32_t b);

}  // namespace controls
