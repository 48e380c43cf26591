#pragma once
// The movie player's host: one ActiveX control (the movie control, by
// default the system's Shockwave Flash control) in a child window of the
// system's control host ("AtlAxWin", from the ATL library loaded by name),
// driven through the control's automation interface by property and
// method names. The control's own window is subclassed (platform/win32/
// subclass.hpp), so that a caller can hook its mouse and key messages and
// switch its context menu off.
//
// Every registered control window has a record in the module's instance
// list, which the shared subclass procedure FlashControlWindowProc
// searches for every message. A record lives exactly as long as its
// registration: it is made only for a control that was created, it goes
// with Destroy and Detach, and it is dropped when its window is destroyed
// by any other means (its parent closing), so a later window that gets the
// same handle never reaches it. An object whose record went is invalid,
// whatever its stale handles may match.
//
// Where the control is not installed (as under Wine) Create fails cleanly:
// it returns 0 and leaves no window and no record behind, and every other
// operation answers its failure value.
//
// UI thread only; OLE is started on it by InitFlashHostModule.

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/automation.hpp"
#include "platform/win32/subclass.hpp"

namespace app {

// The programmatic identifier of the movie control the video window plays in.
inline constexpr std::string_view kFlashProgId = "ShockwaveFlash.ShockwaveFlash.1";

// Starts OLE on this thread, loads the system's ATL library and registers
// its host window class. True when hosting is possible; later calls give
// the first call's answer. Create calls it itself.
bool InitFlashHostModule();

// Number of records in the instance list (for tests).
int FlashInstanceCount();

// A mouse handler gets x, y (client coordinates, as the message carries
// them) and the key-state flags; a key handler the virtual-key code and the
// key data. A handler that answers 0 swallows the message.
using FlashMouseHandler = std::function<int(int x, int y, int keys)>;
using FlashKeyHandler = std::function<int(int key, LPARAM data)>;

// The handlers SetEventHandlers stores; a handler not given keeps the one
// stored before.
struct FlashEventHandlers {
  std::optional<FlashMouseHandler> mouse_move, left_down, left_up, left_double_click, right_down, right_up;
  std::optional<FlashKeyHandler> key_down, key_up;
};

// The shared subclass procedure of every registered control window. A
// window without a record gets 0 for every message.
LRESULT FlashControlWindowProc(const win32::WindowMessage& m);

class FlashPlayerHost {
 public:
  // The host of the control named `prog_id` (a programmatic identifier or
  // a class id in braces).
  explicit FlashPlayerHost(std::string prog_id = std::string(kFlashProgId));
  // The same control and windows, with no record of its own.
  FlashPlayerHost(const FlashPlayerHost& other);
  FlashPlayerHost& operator=(const FlashPlayerHost&) = delete;
  // Detaches (the windows stay), then releases the control.
  ~FlashPlayerHost();

  // Creates the host window in `parent` and the control in it; the host
  // window, or 0 when the control could not be created (nothing is left
  // behind). A valid object answers its host window and changes nothing.
  // Menu mode 2 or 3 is applied (SetMenuMode); the default style is a
  // visible child.
  HWND Create(HWND parent, int left, int top, int width, int height, std::optional<int> menu_mode = std::nullopt,
              std::optional<DWORD> style = std::nullopt, std::optional<DWORD> extended_style = std::nullopt);
  // Takes over an existing host window whose control answers the text
  // property "Quality2"; false otherwise.
  bool Attach(HWND host);
  // Closes the host window and unregisters; nothing for an invalid object.
  void Destroy();

  HWND HostWindow() const { return host_; }
  HWND ControlWindow() const { return control_window_; }
  // Both windows exist, the control is there and its record is in force.
  bool IsValid() const;
  // 1-based position of this object's record in the instance list, 0 if none.
  int FindInstance() const;
  // A new reference to the control's automation interface (empty when none).
  win32::AutomationObject ControlObject() const { return control_; }

  // The host window's place in the parent's client area and its size:
  // a value given sets it (and is returned), none reads it; 0 when invalid.
  int Left(std::optional<int> value = std::nullopt);
  int Top(std::optional<int> value = std::nullopt);
  int Width(std::optional<int> value = std::nullopt);
  int Height(std::optional<int> value = std::nullopt);
  bool Disabled(std::optional<bool> value = std::nullopt);
  bool Visible(std::optional<bool> value = std::nullopt);
  // The same for the control window within the host; a set repaints.
  int ControlLeft(std::optional<int> value = std::nullopt);
  int ControlTop(std::optional<int> value = std::nullopt);
  int ControlWidth(std::optional<int> value = std::nullopt);
  int ControlHeight(std::optional<int> value = std::nullopt);
  bool ControlDisabled(std::optional<bool> value = std::nullopt);
  bool ControlVisible(std::optional<bool> value = std::nullopt);

  // 1 full context menu, 2 reduced, 3 none (right button swallowed).
  bool SetMenuMode(int mode);
  bool SetEventHandlers(const FlashEventHandlers& handlers);

  // Loads a movie (a GBK path); true when the control is ready (4).
  bool LoadMovie(std::string_view path, bool no_loop = false, bool stop_after_load = false);
  int ReadyState();  // 1 when invalid
  void CloseMovie();
  bool IsPlaying();
  int PercentLoaded();
  // The control's zoom: 0 resets, else 100 / factor percent.
  void Zoom(double factor);
  int CurrentFrame();
  bool FrameLoaded(int frame);
  void GotoFrame(int frame);
  int Pan(int x, int y);
  void Play();
  void Stop();
  void Forward();
  void Back();
  void Rewind();

  LRESULT SendToHost(UINT message, WPARAM wparam, LPARAM lparam);
  bool PostToHost(UINT message, WPARAM wparam, LPARAM lparam);

  std::string Movie();                                     // GBK
  int AlignMode(std::optional<int> value = std::nullopt);  // 1-8; -1 on failure
  int ScaleMode(std::optional<int> value = std::nullopt);  // 0-2; -1 on failure
  int TotalFrames();
  // COLORREF (0x00BBGGRR) here, 0xRRGGBB in the control; -1 on failure.
  int BackgroundColor(std::optional<COLORREF> colour = std::nullopt);
  int WMode(std::optional<int> mode = std::nullopt);  // 1 "Window", 2 "Opaque", 3 "Transparent"
  bool Loop(std::optional<bool> value = std::nullopt);
  int Quality(std::optional<int> level = std::nullopt);  // 1 "High", 2 "Medium", 3 "Low"
  bool AllowFullScreen(std::optional<bool> value = std::nullopt);

 private:
  // Unregisters; `close` closes the host window, else the control window
  // keeps running without the subclass.
  void Unregister(bool close);
  bool Register();
  int Geometry(HWND window, HWND reference, int which, std::optional<int> value, bool repaint);
  int NumberProperty(std::string_view name, std::optional<int> value, int lowest, int highest);
  bool BoolProperty(std::string_view name, std::optional<bool> value);
  int TextChoiceProperty(std::string_view name, std::optional<int> mode, const std::array<std::wstring_view, 3>& texts);

  std::string prog_id_;
  win32::AutomationObject control_;
  HWND parent_ = nullptr;
  HWND control_window_ = nullptr;
  HWND host_ = nullptr;
  std::uint64_t serial_ = 0;  // of this object's record; 0: none
};

}  // namespace app
