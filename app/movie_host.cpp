/*
 * Runs an ActiveX movie control in a host window and ties each object to it through shared module
 * state: the ATL entry points in g_module and the records in g_instances. Create or Attach fills
 * in the handles and the automation object, then Register subclasses the control window and files
 * a record under a fresh serial. From then on the window's messages reach FlashControlWindowProc,
 * which finds the record by window handle, while the movie and property methods first ask IsValid,
 * which finds it by serial. Unregister undoes this from the object's side; WM_NCDESTROY undoes it
 * from the window's side, and the object then simply tests invalid.
 */
#include "app/movie_host.hpp"

#include <objbase.h>
#include <ole2.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/win32/wide.hpp"

namespace app {
namespace {

using AtlAxWinInitFn = BOOL(WINAPI*)();
using AtlAxGetControlFn = HRESULT(WINAPI*)(HWND, IUnknown**);

// The system's control host, loaded on first use.
struct HostModule {
  // Set before the first step is attempted, so a failed start is remembered as well and not
  // repeated.
  bool tried = false;
  bool ready = false;
  AtlAxGetControlFn get_control = nullptr;
};
HostModule g_module;

// Found by two keys: the procedure knows only the window handle, an object knows its serial.
// Windows may give a handle out again, a serial is not reused, so the serial decides whether a
// record still belongs to an object.
struct FlashInstanceRecord {
  HWND control_window = nullptr;
  std::uint64_t serial = 0;
  bool block_right_button = false;
  win32::SubclassId subclass = 0;          // stands for the previous window procedure
  // Indexed by message number less WM_MOUSEMOVE. An empty function means no hook for that message.
  std::array<FlashMouseHandler, 6> mouse;  // WM_MOUSEMOVE .. WM_RBUTTONUP
  std::array<FlashKeyHandler, 2> keys;     // WM_KEYDOWN, WM_KEYUP
};

// FlashInstanceList, in registration order.
std::vector<FlashInstanceRecord> g_instances;
// Starts at 1 because a serial_ of 0 marks an object without a record.
std::uint64_t g_next_serial = 1;

// The pointer leads into the vector, so any registration or removal may invalidate it. Look the
// record up again after anything that can run a handler or destroy a window.
FlashInstanceRecord* RecordOf(std::uint64_t serial) {
  auto it = std::ranges::find(g_instances, serial, &FlashInstanceRecord::serial);
  return it == g_instances.end() ? nullptr : &*it;
}

// Does nothing when the serial is already gone, so the window's last message and Unregister may
// both ask for the same record.
void DropRecord(std::uint64_t serial) {
  std::erase_if(g_instances, [&](const auto& r) { return r.serial == serial; });
}

HWND ControlOf(HWND host) { return host ? GetWindow(host, GW_CHILD) : nullptr; }

// The class id a name stands for: "{...}" as written, else a registered
// programmatic identifier.
std::optional<CLSID> ClassIdOf(const std::string& name) {
  std::wstring wide = win32::Wide(name);
  CLSID id{};
  // A braced text that does not parse is not refused here; it falls through to the lookup by
  // programmatic identifier.
  if (!wide.empty() && wide.front() == L'{' && SUCCEEDED(CLSIDFromString(wide.data(), &id))) return id;
  if (SUCCEEDED(CLSIDFromProgID(wide.c_str(), &id))) return id;
  return std::nullopt;
}

// The automation object of the control hosted in `host`, empty when hosting is unavailable, the
// handle is null or the window has no control.
win32::AutomationObject ControlIn(HWND host) {
  if (!InitFlashHostModule() || !host) return {};
  IUnknown* unknown = nullptr;
  if (FAILED(g_module.get_control(host, &unknown)) || !unknown) return {};
  win32::AutomationObject control(unknown);
  // AtlAxGetControl hands out a counted reference; it is given back once the automation object has
  // been built from it.
  unknown->Release();
  return control;
}

}  // namespace

bool InitFlashHostModule() {
  if (g_module.tried) return g_module.ready;
  g_module.tried = true;
  // S_FALSE, for a thread where OLE already runs, counts as success. A thread set up for the
  // multithreaded apartment fails here.
  const HRESULT ole = OleInitialize(nullptr);
  if (FAILED(ole)) return false;
  // The system's own library by its full path, never one lying beside the
  // program or in the current folder.
  wchar_t system[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  // A length of MAX_PATH or more is the size the call would have needed, not a path. The margin of
  // 10 leaves room for the 8 characters of "\atl.dll" and the terminator.
  if (length == 0 || length >= MAX_PATH - 10) return false;
  HMODULE atl = LoadLibraryW((std::wstring(system, length) + L"\\atl.dll").c_str());
  if (!atl) return false;
  auto init = reinterpret_cast<AtlAxWinInitFn>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxWinInit")));
  g_module.get_control =
      reinterpret_cast<AtlAxGetControlFn>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxGetControl")));
  // init() runs only when both entry points were found. It registers the AtlAxWin class that
  // Create needs for its host window.
  g_module.ready = init && g_module.get_control && init();
  return g_module.ready;
}

int FlashInstanceCount() { return static_cast<int>(g_instances.size()); }

// A message passes the caller's handler first, then the right-button block, then the previous
// procedure. The handler therefore still sees a right click that the block goes on to swallow.
LRESULT FlashControlWindowProc(const win32::WindowMessage& m) {
  auto it = std::ranges::find(g_instances, m.hwnd, &FlashInstanceRecord::control_window);
  if (it == g_instances.end()) return 0;
  const std::uint64_t serial = it->serial;
  // Stays 1 when no handler is stored, so unhooked messages go on to the control.
  int pass = 1;
  // Copies: a handler may destroy the host, and the record with it.
  if (m.msg >= WM_MOUSEMOVE && m.msg <= WM_RBUTTONUP) {
    // The index is the message's distance from WM_MOUSEMOVE (0x200): WM_RBUTTONUP (0x205) takes
    // slot 5, the last one.
    if (FlashMouseHandler handler = it->mouse[m.msg - WM_MOUSEMOVE]) {
      const int x = static_cast<int>(m.lparam & 0xFFFF);
      const int y = static_cast<std::int16_t>((m.lparam >> 16) & 0xFFFF);
      pass = handler(x, y, static_cast<int>(m.wparam));
    }
  } else if (m.msg == WM_KEYDOWN || m.msg == WM_KEYUP) {
    if (FlashKeyHandler handler = it->keys[m.msg - WM_KEYDOWN]) pass = handler(static_cast<int>(m.wparam), m.lparam);
  }
  if (pass == 0) return 1;
  // Looked up afresh by serial, since the handler may have changed the list and left `it`
  // dangling. With the record gone, the message still goes on to the previous procedure.
  const FlashInstanceRecord* record = RecordOf(serial);
  if (m.msg == WM_RBUTTONDOWN && record && record->block_right_button) return 1;
  const LRESULT result = win32::CallNext(m);
  // Gone for good: a later window with the same handle starts afresh.
  if (m.msg == WM_NCDESTROY) DropRecord(serial);
  return result;
}

// --- The object -------------------------------------------------------------------

FlashPlayerHost::FlashPlayerHost(std::string prog_id) : prog_id_(std::move(prog_id)) {}

// The serial is copied too, so both objects lean on one record: when either unregisters, by its
// destructor as well, the other turns invalid.
FlashPlayerHost::FlashPlayerHost(const FlashPlayerHost& other)
    : prog_id_(other.prog_id_),
      control_(other.control_),
      parent_(other.parent_),
      control_window_(other.control_window_),
      host_(other.host_),
      serial_(other.serial_) {}

FlashPlayerHost::~FlashPlayerHost() { Unregister(false); }

// The serial is checked before the handles. If the control window was destroyed and its handle
// given to a new window, IsWindow would still say yes, but the old serial no longer finds a
// record.
bool FlashPlayerHost::IsValid() const {
  const FlashInstanceRecord* record = serial_ ? RecordOf(serial_) : nullptr;
  return record && record->control_window == control_window_ && !control_.Empty() && IsWindow(host_) &&
         IsWindow(control_window_);
}

// The position drops when an earlier record is erased, so it holds only for the moment; serial_ is
// the lasting key.
int FlashPlayerHost::FindInstance() const {
  if (!IsValid()) return 0;
  for (std::size_t i = 0; i < g_instances.size(); ++i) {
    if (g_instances[i].control_window == control_window_) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Needs control_window_ set by the caller. When subclassing fails, serial_ and the list stay as
// they were and only a serial number is used up.
bool FlashPlayerHost::Register() {
  FlashInstanceRecord record;
  record.control_window = control_window_;
  record.serial = g_next_serial++;
  record.subclass =
      win32::Subclass(control_window_, [](const win32::WindowMessage& m) { return FlashControlWindowProc(m); });
  if (!record.subclass) return false;
  serial_ = record.serial;
  g_instances.push_back(std::move(record));
  return true;
}

// An invalid object skips the window work and only has its members cleared, which lets Create and
// Attach call this after a half-finished start.
void FlashPlayerHost::Unregister(bool close) {
  if (FindInstance() != 0) {
    // Used only in the branch that keeps the window: closing can erase the record during the
    // SendMessageW call and leave this pointer dangling.
    const FlashInstanceRecord* record = RecordOf(serial_);
    if (close) {
      // The control window's last message drops the record.
      ::SendMessageW(host_, WM_CLOSE, 0, 0);
    } else {
      win32::RemoveSubclass(record->control_window, record->subclass);
    }
    // Removes the record of a window that stays, or one that outlived the close; otherwise it
    // finds nothing.
    DropRecord(serial_);
  }
  serial_ = 0;
  parent_ = control_window_ = host_ = nullptr;
  control_.Reset();
}

HWND FlashPlayerHost::Create(HWND parent, int left, int top, int width, int height, std::optional<int> menu_mode,
                             std::optional<DWORD> style, std::optional<DWORD> extended_style) {
  if (IsValid()) return host_;
  // Stale handles of a window destroyed meanwhile go first.
  Unregister(false);
  if (!InitFlashHostModule()) return nullptr;
  // Only a control that is there is hosted: the host would take any other
  // name for a web address and open a browser in its place.
  const std::optional<CLSID> id = ClassIdOf(prog_id_);
  if (!id) return nullptr;
  // A class id in braces takes 38 characters and a terminator, so 64 is ample. AtlAxWin reads its
  // window text as the control to create, which is why the id is passed as the title.
  wchar_t class_text[64] = {};
  if (!StringFromGUID2(*id, class_text, 64)) return nullptr;
  const HWND host =
      CreateWindowExW(extended_style.value_or(0), L"AtlAxWin", class_text, style.value_or(WS_CHILD | WS_VISIBLE), left,
                      top, width, height, parent, nullptr, nullptr, nullptr);
  if (!host) return nullptr;
  win32::AutomationObject control = ControlIn(host);
  const HWND control_window = ControlOf(host);
  if (control.Empty() || !control_window) {
    // No record and no empty host window for a control that is not there.
    DestroyWindow(host);
    return nullptr;
  }
  // The members are set only once host, control and control window are all there, and before
  // Register, which subclasses control_window_.
  host_ = host;
  control_window_ = control_window;
  control_ = std::move(control);
  parent_ = parent;
  if (!Register()) {
    DestroyWindow(host);
    // serial_ is still 0 here, so this only clears the handles and releases the control.
    Unregister(false);
    return nullptr;
  }
  // Must follow Register, because SetMenuMode needs the record. Its answer is not passed on: the
  // host window is returned either way.
  if (menu_mode == 2 || menu_mode == 3) SetMenuMode(*menu_mode);
  return host_;
}

// The object's former host window is closed first, and stays closed even if the new one is then
// refused. A refusal leaves the object empty and `host` untouched.
bool FlashPlayerHost::Attach(HWND host) {
  Destroy();
  win32::AutomationObject control = ControlIn(host);
  const std::optional<std::wstring> quality = control.ReadText("Quality2");
  if (!quality || quality->empty()) return false;
  const HWND control_window = ControlOf(host);
  if (!control_window) return false;
  host_ = host;
  control_window_ = control_window;
  control_ = std::move(control);
  parent_ = GetParent(host);
  if (Register()) return true;
  Unregister(false);
  return false;
}

void FlashPlayerHost::Destroy() { Unregister(true); }

// --- Windows --------------------------------------------------------------------------

int FlashPlayerHost::Geometry(HWND window, HWND reference, int which, std::optional<int> value, bool repaint) {
  // `which` picks from left, top, width, height (0 to 3), measured in the client area of
  // `reference`. With that area's origin at screen (100, 50), a window at screen (110, 70) reads
  // left 10 and top 20.
  if (!IsValid()) return 0;
  RECT r{};
  GetWindowRect(window, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(reference, &corner);
  int box[4] = {corner.x, corner.y, r.right - r.left, r.bottom - r.top};
  if (!value) return box[which];
  box[which] = *value;
  // A set changes one number and passes the measured others along: setting left to 30 on a window
  // at (10, 20) moves it to (30, 20), with SWP_NOSIZE holding the size.
  const UINT keep = which < 2 ? SWP_NOSIZE : SWP_NOMOVE;
  SetWindowPos(window, nullptr, box[0], box[1], box[2], box[3], keep | SWP_NOZORDER | SWP_NOACTIVATE);
  if (repaint) InvalidateRect(nullptr, nullptr, FALSE);
  return *value;
}

int FlashPlayerHost::Left(std::optional<int> v) { return Geometry(host_, parent_, 0, v, false); }
int FlashPlayerHost::Top(std::optional<int> v) { return Geometry(host_, parent_, 1, v, false); }
int FlashPlayerHost::Width(std::optional<int> v) { return Geometry(host_, parent_, 2, v, false); }
int FlashPlayerHost::Height(std::optional<int> v) { return Geometry(host_, parent_, 3, v, false); }
int FlashPlayerHost::ControlLeft(std::optional<int> v) { return Geometry(control_window_, host_, 0, v, true); }
int FlashPlayerHost::ControlTop(std::optional<int> v) { return Geometry(control_window_, host_, 1, v, true); }
int FlashPlayerHost::ControlWidth(std::optional<int> v) { return Geometry(control_window_, host_, 2, v, true); }
int FlashPlayerHost::ControlHeight(std::optional<int> v) { return Geometry(control_window_, host_, 3, v, true); }

bool FlashPlayerHost::Disabled(std::optional<bool> value) {
  if (!value) return !IsWindowEnabled(host_);
  EnableWindow(host_, !*value);
  return *value;
}

bool FlashPlayerHost::ControlDisabled(std::optional<bool> value) {
  if (!value) return !IsWindowEnabled(control_window_);
  EnableWindow(control_window_, !*value);
  return *value;
}

bool FlashPlayerHost::Visible(std::optional<bool> value) {
  // IsWindowVisible also wants every parent visible, so this can read false after a set to true
  // while the parent is hidden.
  if (!value) return IsWindowVisible(host_);
  ShowWindow(host_, *value ? SW_SHOW : SW_HIDE);
  return IsValid() && *value;
}

bool FlashPlayerHost::ControlVisible(std::optional<bool> value) {
  if (!value) return IsWindowVisible(control_window_);
  ShowWindow(control_window_, *value ? SW_SHOW : SW_HIDE);
  InvalidateRect(nullptr, nullptr, FALSE);
  return IsValid() && *value;
}

LRESULT FlashPlayerHost::SendToHost(UINT message, WPARAM wparam, LPARAM lparam) {
  return ::SendMessageA(host_, message, wparam, lparam);
}

bool FlashPlayerHost::PostToHost(UINT message, WPARAM wparam, LPARAM lparam) {
  return ::PostMessageA(host_, message, wparam, lparam) != FALSE;
}

// --- Hooks ------------------------------------------------------------------------------

bool FlashPlayerHost::SetMenuMode(int mode) {
  FlashInstanceRecord* record = FindInstance() ? RecordOf(serial_) : nullptr;
  if (!record || mode < 1 || mode > 3) return false;
  // Mode 3 works wholly through this flag, which the window procedure reads, and leaves the
  // control's Menu property alone. Modes 1 and 2 clear the flag and write Menu as true or false.
  record->block_right_button = mode == 3;
  if (mode == 3) return true;
  return control_.Write("Menu", mode == 1);
}

bool FlashPlayerHost::SetEventHandlers(const FlashEventHandlers& h) {
  FlashInstanceRecord* record = FindInstance() ? RecordOf(serial_) : nullptr;
  if (!record) return false;
  // The order must follow the message numbers from WM_MOUSEMOVE up, because position k here
  // becomes the slot the window procedure indexes.
  const std::optional<FlashMouseHandler>* mouse[] = {&h.mouse_move,        &h.left_down,  &h.left_up,
                                                     &h.left_double_click, &h.right_down, &h.right_up};
  for (std::size_t k = 0; k < 6; ++k) {
    // A given but empty function clears the hook, since the procedure tests it before calling.
    // Handlers live in the record, so a new Create or Attach starts without any.
    if (*mouse[k]) record->mouse[k] = **mouse[k];
  }
  if (h.key_down) record->keys[0] = *h.key_down;
  if (h.key_up) record->keys[1] = *h.key_up;
  return true;
}

// --- The movie ---------------------------------------------------------------------------

bool FlashPlayerHost::LoadMovie(std::string_view path, bool no_loop, bool stop_after_load) {
  if (!IsValid() || path.empty()) return false;
  control_.Write("Movie", std::wstring(L" "));
  control_.Call("LoadMovie", {0, win32::Wide(path)});
  control_.Write("loop", !no_loop);
  if (stop_after_load) control_.Call("StopPlay");
  // Read straight after the load, without waiting, so false may only mean that the control is not
  // ready yet; ReadyState can be asked again later.
  return control_.ReadNumber("ReadyState").value_or(0) == 4;
}

int FlashPlayerHost::ReadyState() {
  if (!IsValid()) return 1;
  // An unreadable property gives 0, which tells it apart from the 1 of an invalid object.
  return static_cast<int>(std::trunc(control_.ReadNumber("ReadyState").value_or(0)));
}

void FlashPlayerHost::CloseMovie() {
  if (!IsValid()) return;
  control_.Call("StopPlay");
  control_.Write("Movie", std::wstring(L" "));
}

bool FlashPlayerHost::IsPlaying() {
  return IsValid() && control_.CallBool("IsPlaying").value_or(false) && !Movie().empty();
}

int FlashPlayerHost::PercentLoaded() {
  if (!IsValid()) return 0;
  return static_cast<int>(std::trunc(control_.CallNumber("PercentLoaded").value_or(0)));
}

void FlashPlayerHost::Zoom(double factor) {
  if (!IsValid()) return;
  // A factor of 2 sends 50 and 0.5 sends 200. Anything within 1e-7 of zero sends 0, which also
  // keeps the division away from zero.
  control_.Call("Zoom", {std::abs(factor) <= 1e-7 ? 0.0 : 100.0 / factor});
}

int FlashPlayerHost::CurrentFrame() {
  if (!IsValid()) return 0;
  return static_cast<int>(std::trunc(control_.CallNumber("CurrentFrame").value_or(0)));
}

bool FlashPlayerHost::FrameLoaded(int frame) {
  return IsValid() && control_.CallBool("FrameLoaded", {frame}).value_or(false);
}

void FlashPlayerHost::GotoFrame(int frame) {
  if (IsValid()) control_.Call("GotoFrame", {frame});
}

int FlashPlayerHost::Pan(int x, int y) {
  if (!IsValid()) return 0;
  control_.Call("Pan", {x, y, 0});
  // Tells only that the object was valid, not that the control accepted the call.
  return 1;
}

void FlashPlayerHost::Play() {
  if (IsValid()) control_.Call("Play");
}
void FlashPlayerHost::Stop() {
  if (IsValid()) control_.Call("Stop");
}
void FlashPlayerHost::Forward() {
  if (IsValid()) control_.Call("Forward");
}
void FlashPlayerHost::Back() {
  if (IsValid()) control_.Call("Back");
}
void FlashPlayerHost::Rewind() {
  if (IsValid()) control_.Call("Rewind");
}

std::string FlashPlayerHost::Movie() {
  if (!IsValid()) return {};
  return win32::Narrow(control_.ReadText("Movie").value_or(L""));
}

// --- Properties -----------------------------------------------------------------------------

int FlashPlayerHost::NumberProperty(std::string_view name, std::optional<int> value, int lowest, int highest) {
  if (!IsValid()) return -1;
  if (!value) return static_cast<int>(std::trunc(control_.ReadNumber(name).value_or(-1)));
  // The range guards writes only: ScaleMode(3) exceeds 2 and returns -1 without reaching the
  // control, while a read returns whatever number the control holds.
  if (*value < lowest || *value > highest) return -1;
  return control_.Write(name, *value) ? *value : -1;
}

int FlashPlayerHost::AlignMode(std::optional<int> value) { return NumberProperty("AlignMode", value, 1, 8); }

int FlashPlayerHost::ScaleMode(std::optional<int> value) { return NumberProperty("ScaleMode", value, 0, 2); }

int FlashPlayerHost::TotalFrames() {
  if (!IsValid()) return 0;
  return static_cast<int>(std::trunc(control_.ReadNumber("TotalFrames").value_or(0)));
}

int FlashPlayerHost::BackgroundColor(std::optional<COLORREF> colour) {
  if (!IsValid()) return -1;
  // The low three bytes swapped end for end, both ways.
  const auto swap = [](std::uint32_t c) {
    // COLORREF 0x000080FF (red FF, green 80, blue 00) becomes 0xFF8000, and the same swap turns it
    // back. The top byte is dropped, so no result can be mistaken for the failure value -1.
    return static_cast<int>((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
  };
  if (colour) return control_.Write("BackgroundColor", swap(*colour)) ? static_cast<int>(*colour) : -1;
  const std::optional<double> read = control_.ReadNumber("BackgroundColor");
  if (!read) return -1;
  // Goes through long long because converting a negative double straight to an unsigned type is
  // undefined; this way -1 wraps to 0xFFFFFFFF and swaps to 0xFFFFFF.
  return swap(static_cast<std::uint32_t>(static_cast<long long>(std::trunc(*read))));
}

int FlashPlayerHost::TextChoiceProperty(std::string_view name, std::optional<int> mode,
                                        const std::array<std::wstring_view, 3>& texts) {
  if (!IsValid()) return -1;
  if (mode) {
    if (*mode < 1 || *mode > 3) return -1;
    // Modes count from 1 and the texts from 0: Quality(2) writes texts[1], "Medium".
    return control_.Write(name, std::wstring(texts[static_cast<std::size_t>(*mode - 1)])) ? *mode : -1;
  }
  const std::wstring text = control_.ReadText(name).value_or(L"");
  if (text == texts[0]) return 1;
  if (text == texts[1]) return 2;
  // Any text other than the first two, compared exactly, reads as 3, and so does a property that
  // could not be read.
  return 3;
}

int FlashPlayerHost::WMode(std::optional<int> mode) {
  return TextChoiceProperty("WMode", mode, {L"Window", L"Opaque", L"Transparent"});
}

int FlashPlayerHost::Quality(std::optional<int> level) {
  return TextChoiceProperty("Quality2", level, {L"High", L"Medium", L"Low"});
}

bool FlashPlayerHost::BoolProperty(std::string_view name, std::optional<bool> value) {
  if (!IsValid()) return false;
  if (!value) return control_.ReadBool(name).value_or(false);
  // True only when true was written successfully. False follows both a failed write and a
  // successful write of false, so it does not tell the two apart.
  return control_.Write(name, *value) && *value;
}

bool FlashPlayerHost::Loop(std::optional<bool> value) { return BoolProperty("loop", value); }

bool FlashPlayerHost::AllowFullScreen(std::optional<bool> value) { return BoolProperty("AllowFullScreen", value); }

}  // namespace app
