// The movie host over the system's control host, with a small movie
// control of the test's own in place of the real one: an OLE control
// with an automation interface that keeps its properties and logs its
// method calls, registered for this process only.
#include "app/movie_host.hpp"

#include <gtest/gtest.h>
#include <ole2.h>
#include <oleauto.h>
#include <windows.h>

#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gui/gui_test_support.hpp"

namespace app {
namespace {

// {6B1D1A52-3C1E-4C55-9E0B-5D2A7E4C9F10}
constexpr CLSID kTestMovieClass = {0x6b1d1a52, 0x3c1e, 0x4c55, {0x9e, 0x0b, 0x5d, 0x2a, 0x7e, 0x4c, 0x9f, 0x10}};
constexpr const char* kTestMovieId = "{6B1D1A52-3C1E-4C55-9E0B-5D2A7E4C9F10}";
// Registered nowhere.
constexpr const char* kAbsentId = "{0D6E1F0A-8B7C-4D2E-9A3B-1C2D3E4F5A6B}";

// What the test control saw.
struct ControlLog {
  std::vector<std::string> calls;  // "Name(arg,arg)" and "Name=value"
  std::vector<UINT> messages;      // mouse and key messages its window received
  int live_objects = 0;
};
ControlLog g_log;

std::string Describe(const VARIANT& v) {
  if (v.vt == VT_BOOL) return v.boolVal ? "True" : "False";
  VARIANT s;
  VariantInit(&s);
  if (FAILED(VariantChangeType(&s, const_cast<VARIANT*>(&v), 0, VT_BSTR))) return "?";
  std::wstring w(s.bstrVal, SysStringLen(s.bstrVal));
  VariantClear(&s);
  return std::string(w.begin(), w.end());
}

LRESULT CALLBACK TestMovieWindowProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if ((msg >= WM_MOUSEMOVE && msg <= WM_RBUTTONUP) || msg == WM_KEYDOWN || msg == WM_KEYUP) {
    g_log.messages.push_back(msg);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, w, l);
}

class TestMovieControl final : public IOleObject, public IDispatch {
 public:
  TestMovieControl() {
    ++g_log.live_objects;
    Set("Quality2", L"High");
    Set("ReadyState", 0);
    Set("WMode", L"Direct");
  }
  ~TestMovieControl() {
    if (IsWindow(window_)) DestroyWindow(window_);
    for (auto& [name, value] : properties_) VariantClear(&value);
    --g_log.live_objects;
  }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IOleObject) {
      *out = static_cast<IOleObject*>(this);
    } else if (iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  // IOleObject: just enough for a host to place the control.
  STDMETHODIMP SetClientSite(IOleClientSite* site) override {
    if (site_) site_->Release();
    site_ = site;
    if (site_) site_->AddRef();
    return S_OK;
  }
  STDMETHODIMP GetClientSite(IOleClientSite** site) override {
    *site = site_;
    if (site_) site_->AddRef();
    return S_OK;
  }
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP Close(DWORD) override {
    if (IsWindow(window_)) DestroyWindow(window_);
    window_ = nullptr;
    return S_OK;
  }
  STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  STDMETHODIMP DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND parent, LPCRECT rect) override {
    if (!window_ && parent) {
      const RECT r = rect ? *rect : RECT{0, 0, 100, 100};
      window_ = CreateWindowExW(0, L"LotteryTestMovie", L"", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    return window_ ? S_OK : E_FAIL;
  }
  STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
  STDMETHODIMP Update() override { return S_OK; }
  STDMETHODIMP IsUpToDate() override { return S_OK; }
  STDMETHODIMP GetUserClassID(CLSID* id) override {
    *id = kTestMovieClass;
    return S_OK;
  }
  STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return S_OK; }
  STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
  STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override {
    *status = 0;
    return S_OK;
  }
  STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IDispatch: the members a movie control has, by name (any case).
  STDMETHODIMP GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    for (UINT i = 0; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
      for (std::size_t k = 0; k < std::size(kMembers); ++k) {
        if (lstrcmpiW(names[i], kMembers[k]) == 0) ids[i] = static_cast<DISPID>(k + 1);
      }
      if (ids[i] == DISPID_UNKNOWN) return DISP_E_UNKNOWNNAME;
    }
    return S_OK;
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                      UINT*) override {
    if (id < 1 || id > static_cast<DISPID>(std::size(kMembers))) return DISP_E_MEMBERNOTFOUND;
    const std::wstring wide = kMembers[id - 1];
    const std::string name(wide.begin(), wide.end());
    if (flags & DISPATCH_PROPERTYPUT) {
      if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
      g_log.calls.push_back(name + "=" + Describe(params->rgvarg[0]));
      VariantCopy(&properties_[name], &params->rgvarg[0]);
      return S_OK;
    }
    if (flags & DISPATCH_METHOD) {
      std::string call = name + "(";
      for (UINT i = params->cArgs; i-- > 0;) call += Describe(params->rgvarg[i]) + (i ? "," : "");
      g_log.calls.push_back(call + ")");
      if (name == "LoadMovie" && params->cArgs == 2) {
        VariantCopy(&properties_["Movie"], &params->rgvarg[0]);
        Set("ReadyState", 4);
      }
      if (result) {
        VariantInit(result);
        if (name == "IsPlaying" || name == "FrameLoaded") {
          result->vt = VT_BOOL;
          result->boolVal = VARIANT_TRUE;
        } else if (name == "PercentLoaded" || name == "CurrentFrame") {
          result->vt = VT_R8;
          result->dblVal = name == "PercentLoaded" ? 100.0 : 7.9;
        }
      }
      return S_OK;
    }
    auto it = properties_.find(name);
    if (it == properties_.end()) return DISP_E_MEMBERNOTFOUND;
    if (result) VariantCopy(result, &it->second);
    return S_OK;
  }

  void Set(const std::string& name, int value) {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    properties_[name] = v;
  }
  void Set(const std::string& name, const wchar_t* text) {
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    VariantCopy(&properties_[name], &v);
    VariantClear(&v);
  }

 private:
  static constexpr const wchar_t* kMembers[] = {L"Movie",
                                                L"ReadyState",
                                                L"loop",
                                                L"Quality2",
                                                L"WMode",
                                                L"AlignMode",
                                                L"ScaleMode",
                                                L"BackgroundColor",
                                                L"AllowFullScreen",
                                                L"Menu",
                                                L"TotalFrames",
                                                L"LoadMovie",
                                                L"StopPlay",
                                                L"Play",
                                                L"Stop",
                                                L"Forward",
                                                L"Back",
                                                L"Rewind",
                                                L"Zoom",
                                                L"Pan",
                                                L"GotoFrame",
                                                L"CurrentFrame",
                                                L"FrameLoaded",
                                                L"PercentLoaded",
                                                L"IsPlaying"};
  ULONG refs_ = 1;
  IOleClientSite* site_ = nullptr;
  HWND window_ = nullptr;
  std::map<std::string, VARIANT> properties_;
};

class TestMovieFactory final : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    *out = this;
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* control = new TestMovieControl;
    const HRESULT hr = control->QueryInterface(iid, out);
    control->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};
TestMovieFactory g_factory;

class MovieHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(InitFlashHostModule()) << "the system's control host (atl.dll) is missing";
    WNDCLASSW wc{};
    wc.lpfnWndProc = TestMovieWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LotteryTestMovie";
    RegisterClassW(&wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"LotteryTestParent";
    RegisterClassW(&wc);
    ASSERT_HRESULT_SUCCEEDED(
        CoRegisterClassObject(kTestMovieClass, &g_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_));
  }
  static void TearDownTestSuite() { CoRevokeClassObject(cookie_); }
  void SetUp() override {
    g_log = {};
    parent_ = CreateWindowExW(0, L"LotteryTestParent", L"movie", WS_OVERLAPPEDWINDOW, 10, 10, 500, 400, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
  }
  void TearDown() override {
    if (IsWindow(parent_)) DestroyWindow(parent_);
    EXPECT_EQ(FlashInstanceCount(), 0);
  }
  int Children() const {
    int n = 0;
    for (HWND c = GetWindow(parent_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++n;
    return n;
  }
  static inline DWORD cookie_ = 0;
  HWND parent_ = nullptr;
};

TEST_F(MovieHostTest, AMissingControlFailsCleanly) {
  for (const char* id : {std::string(kFlashProgId).c_str(), kAbsentId, "no such control"}) {
    SCOPED_TRACE(id);
    FlashPlayerHost host{std::string(id)};
    EXPECT_EQ(host.Create(parent_, 0, 0, 200, 100), nullptr);
    EXPECT_FALSE(host.IsValid());
    EXPECT_EQ(host.FindInstance(), 0);
    EXPECT_EQ(host.HostWindow(), nullptr);
    EXPECT_EQ(FlashInstanceCount(), 0) << "no record for a control that is not there";
    EXPECT_EQ(Children(), 0) << "no empty host window left behind";
    // Every operation answers its failure value and touches nothing.
    EXPECT_EQ(host.ReadyState(), 1);
    EXPECT_FALSE(host.LoadMovie("C:\\movie.swf"));
    EXPECT_EQ(host.Movie(), "");
    EXPECT_EQ(host.ScaleMode(2), -1);
    EXPECT_EQ(host.AlignMode(), -1);
    EXPECT_EQ(host.WMode(), -1);
    EXPECT_EQ(host.BackgroundColor(), -1);
    EXPECT_EQ(host.Width(300), 0);
    EXPECT_FALSE(host.SetMenuMode(3));
    EXPECT_FALSE(host.SetEventHandlers({}));
    host.Destroy();
  }
  EXPECT_EQ(g_log.live_objects, 0);
}

TEST_F(MovieHostTest, CreatesDrivesAndDestroysItsControl) {
  FlashPlayerHost host{kTestMovieId};
  const HWND window = host.Create(parent_, 5, 6, 320, 240);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(host.IsValid());
  EXPECT_EQ(host.FindInstance(), 1);
  EXPECT_EQ(host.Create(parent_, 0, 0, 10, 10), window) << "a valid host is created once";
  EXPECT_EQ(FlashInstanceCount(), 1);
  wchar_t cls[64] = {};
  GetClassNameW(host.ControlWindow(), cls, 64);
  EXPECT_STREQ(cls, L"LotteryTestMovie");
  EXPECT_EQ(GetParent(host.ControlWindow()), window);

  // Geometry of the host in the parent.
  EXPECT_EQ(host.Left(), 5);
  EXPECT_EQ(host.Top(), 6);
  EXPECT_EQ(host.Width(), 320);
  EXPECT_EQ(host.Width(400), 400);
  EXPECT_EQ(host.Height(300), 300);
  EXPECT_EQ(host.Width(), 400);
  EXPECT_EQ(host.Left(), 5) << "a resize keeps the place";

  // Properties by name.
  g_log.calls.clear();
  EXPECT_EQ(host.ScaleMode(2), 2);
  EXPECT_EQ(host.ScaleMode(), 2);
  EXPECT_EQ(host.ScaleMode(3), -1);
  EXPECT_EQ(host.AlignMode(9), -1);
  EXPECT_EQ(host.BackgroundColor(0x00112233), 0x00112233);
  EXPECT_EQ(host.BackgroundColor(), 0x00112233);
  EXPECT_EQ(host.WMode(), 3) << "\"Direct\" is neither Window nor Opaque";
  EXPECT_EQ(host.WMode(2), 2);
  EXPECT_EQ(host.WMode(), 2);
  EXPECT_EQ(host.Quality(), 1);
  EXPECT_TRUE(host.Loop(true));
  EXPECT_TRUE(host.Loop());
  EXPECT_EQ(g_log.calls,
            (std::vector<std::string>{"ScaleMode=2", "BackgroundColor=3351057", "WMode=Opaque", "loop=True"}));

  // The movie and the methods.
  g_log.calls.clear();
  EXPECT_FALSE(host.LoadMovie(""));
  EXPECT_TRUE(g_log.calls.empty()) << "an empty path leaves the movie alone";
  EXPECT_TRUE(host.LoadMovie("D:\\video\\a.swf", false, true));
  EXPECT_EQ(g_log.calls,
            (std::vector<std::string>{"Movie= ", "LoadMovie(0,D:\\video\\a.swf)", "loop=True", "StopPlay()"}));
  EXPECT_EQ(host.Movie(), "D:\\video\\a.swf");
  EXPECT_EQ(host.ReadyState(), 4);
  EXPECT_TRUE(host.IsPlaying());
  EXPECT_EQ(host.PercentLoaded(), 100);
  EXPECT_EQ(host.CurrentFrame(), 7);
  EXPECT_TRUE(host.FrameLoaded(3));
  g_log.calls.clear();
  host.Zoom(0);
  host.Zoom(2);
  EXPECT_EQ(host.Pan(4, -5), 1);
  host.GotoFrame(12);
  host.Play();
  host.Rewind();
  host.CloseMovie();
  EXPECT_EQ(g_log.calls, (std::vector<std::string>{"Zoom(0)", "Zoom(50)", "Pan(4,-5,0)", "GotoFrame(12)", "Play()",
                                                   "Rewind()", "StopPlay()", "Movie= "}));

  // Destroyed: the host window goes, and its record.
  host.Destroy();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(host.IsValid());
  EXPECT_EQ(host.HostWindow(), nullptr);
  EXPECT_EQ(FlashInstanceCount(), 0);
  guitest::Pump();
  EXPECT_EQ(g_log.live_objects, 0) << "the control is released";
}

TEST_F(MovieHostTest, HooksSeeTheControlsMessagesFirst) {
  FlashPlayerHost host{kTestMovieId};
  ASSERT_NE(host.Create(parent_, 0, 0, 200, 150, 1), nullptr);
  const HWND control = host.ControlWindow();
  // Menu mode 1: the full menu, every message reaches the control.
  g_log.messages.clear();
  for (UINT msg : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_KEYDOWN})
    SendMessageW(control, msg, 0, 0);
  EXPECT_EQ(g_log.messages,
            (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_KEYDOWN}));

  // Menu mode 3: the right button's press is swallowed, its release not.
  EXPECT_TRUE(host.SetMenuMode(3));
  EXPECT_FALSE(host.SetMenuMode(4));
  g_log.messages.clear();
  EXPECT_EQ(SendMessageW(control, WM_RBUTTONDOWN, 0, 0), 1);
  SendMessageW(control, WM_RBUTTONUP, 0, 0);
  EXPECT_EQ(g_log.messages, (std::vector<UINT>{WM_RBUTTONUP}));
  g_log.calls.clear();
  EXPECT_TRUE(host.SetMenuMode(2));
  EXPECT_EQ(g_log.calls, (std::vector<std::string>{"Menu=False"}));

  // A handler answering 0 swallows; x is the low word as it is, y signed.
  std::vector<std::tuple<int, int, int>> moves;
  int keys = 0;
  FlashEventHandlers handlers;
  handlers.mouse_move = [&](int x, int y, int flags) {
    moves.emplace_back(x, y, flags);
    return 0;
  };
  handlers.key_down = [&](int key, LPARAM) {
    keys = key;
    return 1;
  };
  ASSERT_TRUE(host.SetEventHandlers(handlers));
  g_log.messages.clear();
  EXPECT_EQ(SendMessageW(control, WM_MOUSEMOVE, MK_LBUTTON, static_cast<LPARAM>(0xFFFFFFFF)), 1);
  SendMessageW(control, WM_KEYDOWN, 'A', 0);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], std::make_tuple(65535, -1, MK_LBUTTON));
  EXPECT_EQ(keys, 'A');
  EXPECT_EQ(g_log.messages, (std::vector<UINT>{WM_KEYDOWN}));
  // Handlers not given stay.
  ASSERT_TRUE(host.SetEventHandlers({}));
  SendMessageW(control, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(moves.size(), 2u);

  // A window without a record gets 0 for everything.
  const HWND other =
      CreateWindowExW(0, L"LotteryTestParent", L"", WS_CHILD, 0, 0, 5, 5, parent_, nullptr, nullptr, nullptr);
  EXPECT_EQ(FlashControlWindowProc({other, WM_MOUSEMOVE, 0, 0}), 0);
  DestroyWindow(other);
  host.Destroy();
}

// The parent closing takes the host and the control window with it: the
// record goes at once, and no later window, whatever handle it gets,
// reaches it.
TEST_F(MovieHostTest, AControlWindowDestroyedByItsParentLeavesNoStaleRecord) {
  FlashPlayerHost host{kTestMovieId};
  ASSERT_NE(host.Create(parent_, 0, 0, 200, 150), nullptr);
  int calls = 0;
  FlashEventHandlers handlers;
  handlers.mouse_move = [&](int, int, int) {
    ++calls;
    return 1;
  };
  ASSERT_TRUE(host.SetEventHandlers(handlers));
  const HWND old_host = host.HostWindow();
  const HWND old_control = host.ControlWindow();
  DestroyWindow(parent_);
  EXPECT_EQ(FlashInstanceCount(), 0);
  EXPECT_FALSE(host.IsValid());
  EXPECT_EQ(host.FindInstance(), 0);
  host.Destroy();  // finds nothing, changes nothing

  // New windows, some of which may well get the old handles.
  SetUp();
  std::vector<HWND> made;
  bool reused = false;
  for (int i = 0; i < 64; ++i) {
    const HWND w =
        CreateWindowExW(0, L"LotteryTestParent", L"", WS_CHILD, 0, 0, 5, 5, parent_, nullptr, nullptr, nullptr);
    made.push_back(w);
    reused = reused || w == old_host || w == old_control;
    EXPECT_EQ(FlashControlWindowProc({w, WM_MOUSEMOVE, 0, 0}), 0);
    EXPECT_FALSE(host.IsValid());
  }
  EXPECT_EQ(calls, 0);
  for (HWND w : made) DestroyWindow(w);
  if (!reused) std::cout << "(no handle was reused this time)\n";

  // The same object makes a new host afterwards.
  ASSERT_NE(host.Create(parent_, 0, 0, 100, 100), nullptr);
  EXPECT_EQ(host.FindInstance(), 1);
  SendMessageW(host.ControlWindow(), WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(calls, 0) << "the new record starts without the old handlers";
  host.Destroy();
}

// Attach takes over a host window made elsewhere; the destructor leaves
// the windows running without the subclass.
TEST_F(MovieHostTest, AttachTakesOverAHostAndTheDestructorDetaches) {
  const std::wstring id(kTestMovieId, kTestMovieId + std::string_view(kTestMovieId).size());
  const HWND made = CreateWindowExW(0, L"AtlAxWin", id.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 100, 80, parent_, nullptr,
                                    nullptr, nullptr);
  ASSERT_NE(made, nullptr);
  HWND control = nullptr;
  {
    FlashPlayerHost host{kTestMovieId};
    EXPECT_FALSE(host.Attach(parent_)) << "a window without a movie control";
    EXPECT_EQ(FlashInstanceCount(), 0);
    ASSERT_TRUE(host.Attach(made));
    EXPECT_TRUE(host.IsValid());
    EXPECT_EQ(host.HostWindow(), made);
    EXPECT_EQ(host.Width(), 100);
    control = host.ControlWindow();
    ASSERT_TRUE(host.SetMenuMode(3));
  }
  EXPECT_EQ(FlashInstanceCount(), 0);
  ASSERT_TRUE(IsWindow(made));
  ASSERT_TRUE(IsWindow(control));
  g_log.messages.clear();
  SendMessageW(control, WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(g_log.messages, (std::vector<UINT>{WM_RBUTTONDOWN})) << "no subclass any more";
  DestroyWindow(made);
}

// A copy shares the control; destroying through it ends both.
TEST_F(MovieHostTest, ACopySharesTheRegistration) {
  FlashPlayerHost host{kTestMovieId};
  ASSERT_NE(host.Create(parent_, 0, 0, 200, 150), nullptr);
  {
    FlashPlayerHost copy(host);
    EXPECT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.FindInstance(), 1);
    EXPECT_EQ(FlashInstanceCount(), 1);
    EXPECT_EQ(copy.ScaleMode(1), 1);
    EXPECT_EQ(host.ScaleMode(), 1);
    copy.Destroy();
  }
  EXPECT_FALSE(host.IsValid());
  EXPECT_EQ(FlashInstanceCount(), 0);
}

}  // namespace
}  // namespace app
