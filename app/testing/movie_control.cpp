/*
 * Puts a fake movie control behind COM for the test process. A class factory creates control
 * objects that answer as an OLE object, so a host can place them, and as an automation object, so
 * it can set properties and call methods by name. Property writes, method calls, input messages
 * and the number of living objects all go into one shared log that the tests read. Registration
 * must come before a host asks for the class, and revoking ends the supply of new objects.
 */
#include "app/testing/movie_control.hpp"

#include <ole2.h>
#include <oleauto.h>

#include <map>
#include <string>

namespace apptest {

// A function-local static is built on first use, so the log exists even when another file asks for
// it during static initialisation.
ControlLog& MovieControlLog() {
  static ControlLog log;
  return log;
}

namespace {

// {6B1D1A52-3C1E-4C55-9E0B-5D2A7E4C9F10}
constexpr CLSID kTestMovieClass = {0x6b1d1a52, 0x3c1e, 0x4c55, {0x9e, 0x0b, 0x5d, 0x2a, 0x7e, 0x4c, 0x9f, 0x10}};

ControlLog& g_log = MovieControlLog();

// Turns an argument into log text. Booleans are handled apart because VariantChangeType without
// flags would give "-1" for true. A value that cannot become a string is logged as "?". The wide
// text is narrowed one character at a time, which keeps ASCII text as it is.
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
  // The range runs over mouse moves, left button down, up and double click, and right button down
  // and up. A logged message stops here and does not reach DefWindowProcW.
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
  // Destroying the parent window also destroys this child, so the handle is tested first. Each
  // stored VARIANT may own a string and must be cleared by hand, since the map does not do it.
  ~TestMovieControl() {
    if (IsWindow(window_)) DestroyWindow(window_);
    for (auto& [name, value] : properties_) VariantClear(&value);
    --g_log.live_objects;
  }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    // Both bases carry their own IUnknown. It is always given out through IOleObject, because COM
    // compares IUnknown pointers to tell whether two interfaces belong to one object.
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
    // The caller gets a reference of its own and has to release it.
    if (site_) site_->AddRef();
    return S_OK;
  }
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP Close(DWORD) override {
    if (IsWindow(window_)) DestroyWindow(window_);
    // With the handle cleared, a later DoVerb makes a new window.
    window_ = nullptr;
    return S_OK;
  }
  STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  // Every verb does the same: the first call with a parent creates the child window and later
  // calls leave it as it is. A rectangle of 10, 20, 110, 80 gives a window at 10, 20 that is 100
  // wide and 60 high. Without a window and without a parent the answer is E_FAIL.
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
        // An id is the position in kMembers plus one, so "movie" in any case gives 1 and
        // "ReadyState" gives 2. Zero stays unused because automation reserves it for the default
        // member.
        if (lstrcmpiW(names[i], kMembers[k]) == 0) ids[i] = static_cast<DISPID>(k + 1);
      }
      if (ids[i] == DISPID_UNKNOWN) return DISP_E_UNKNOWNNAME;
    }
    return S_OK;
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                      UINT*) override {
    // The range check must come before the lookup, which uses the id less one as an index.
    if (id < 1 || id > static_cast<DISPID>(std::size(kMembers))) return DISP_E_MEMBERNOTFOUND;
    // The name is taken from the table and not from the caller, so log entries and property keys
    // have one spelling whatever case the host used.
    const std::wstring wide = kMembers[id - 1];
    const std::string name(wide.begin(), wide.end());
    if (flags & DISPATCH_PROPERTYPUT) {
      if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
      g_log.calls.push_back(name + "=" + Describe(params->rgvarg[0]));
      // VariantCopy frees the old value and makes a copy of its own, so the caller may clear its
      // argument. A new map entry starts zeroed, which is a valid empty VARIANT.
      VariantCopy(&properties_[name], &params->rgvarg[0]);
      return S_OK;
    }
    // Tested before the read below, so a request flagged as both method and property read is
    // logged and answered as a method call.
    if (flags & DISPATCH_METHOD) {
      std::string call = name + "(";
      // Automation passes arguments last first, so the loop counts down to log them in call order.
      // With two arguments, index 1 is written with a comma after it and index 0 without one.
      for (UINT i = params->cArgs; i-- > 0;) call += Describe(params->rgvarg[i]) + (i ? "," : "");
      g_log.calls.push_back(call + ")");
      if (name == "LoadMovie" && params->cArgs == 2) {
        // Index 0 is the last argument of the call: LoadMovie(0, path) stores the path as "Movie".
        // ReadyState goes from 0 to 4 at once, with no loading in between.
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
          // The frame is fractional on purpose of the test value's type: a host that truncates it
          // gets 7, one that rounds it gets 8.
          result->dblVal = name == "PercentLoaded" ? 100.0 : 7.9;
        }
      }
      return S_OK;
    }
    auto it = properties_.find(name);
    // A known member that has never been given a value cannot be read. Reads are not logged.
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
  // Starts at one for the creator, which gives that reference up in CreateInstance.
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
  // The factory is a static object, so its counts are constants and nothing deletes it.
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* control = new TestMovieControl;
    const HRESULT hr = control->QueryInterface(iid, out);
    // Drops the creator's reference. After a successful query the host's reference remains, and
    // after a failed one this deletes the control.
    control->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};
TestMovieFactory g_factory;

DWORD g_cookie = 0;

}  // namespace

bool RegisterTestMovieControl() {
  if (g_cookie) return true;
  WNDCLASSW wc{};
  wc.lpfnWndProc = TestMovieWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"LotteryTestMovie";
  // The result is not tested: after a revoke the window class is still registered, so a second
  // registration fails and the first one goes on serving.
  RegisterClassW(&wc);
  return SUCCEEDED(CoRegisterClassObject(kTestMovieClass, &g_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &g_cookie));
}

void RevokeTestMovieControl() {
  // Controls already created live on until their own references are released.
  if (g_cookie) CoRevokeClassObject(g_cookie);
  g_cookie = 0;
}

}  // namespace apptest
