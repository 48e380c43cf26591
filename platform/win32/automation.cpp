/*
 * Drives an IDispatch object by member name. The public reads, writes and calls all end in Invoke,
 * which looks the name up, packs the arguments into VARIANTs and makes the call. Results come back
 * in a VARIANT that the typed readers convert in place to text, number or logical value, so a
 * failed call and a failed conversion look the same to the caller. Reference counting lives in the
 * constructors, the assignment and Reset.
 */
#include "platform/win32/automation.hpp"

#include <oleauto.h>

#include <utility>
#include <vector>

namespace win32 {
namespace {

// A VARIANT cleared when it goes.
struct Variant {
  VARIANT v;
  // VariantClear reads the type tag, so it must be set even if no call ever fills the value.
  Variant() { VariantInit(&v); }
  ~Variant() { VariantClear(&v); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
};

// Overwrites `v` without clearing it, so it must not hold a value yet. A text argument allocates a
// BSTR that the caller has to free with VariantClear.
void Fill(VARIANT& v, const AutomationArg& arg) {
  VariantInit(&v);
  if (const int* i = std::get_if<int>(&arg)) {
    v.vt = VT_I4;
    v.lVal = *i;
  } else if (const double* d = std::get_if<double>(&arg)) {
    v.vt = VT_R8;
    v.dblVal = *d;
  } else if (const bool* b = std::get_if<bool>(&arg)) {
    v.vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so the bool cannot simply be assigned.
    v.boolVal = *b ? VARIANT_TRUE : VARIANT_FALSE;
  } else {
    const std::wstring& s = std::get<std::wstring>(arg);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
  }
}

}  // namespace

AutomationObject::AutomationObject(IUnknown* unknown) {
  if (!unknown) return;
  void* d = nullptr;
  // A successful QueryInterface has already counted a reference; it is the one Reset releases.
  if (SUCCEEDED(unknown->QueryInterface(IID_IDispatch, &d))) dispatch_ = static_cast<IDispatch*>(d);
}

AutomationObject::AutomationObject(const AutomationObject& other) : dispatch_(other.dispatch_) {
  if (dispatch_) dispatch_->AddRef();
}

AutomationObject::AutomationObject(AutomationObject&& other) noexcept
    : dispatch_(std::exchange(other.dispatch_, nullptr)) {}

// The parameter is already a copy or a moved-from value, so swapping is enough: the old reference
// leaves with `other`, and self-assignment does no harm.
AutomationObject& AutomationObject::operator=(AutomationObject other) noexcept {
  std::swap(dispatch_, other.dispatch_);
  return *this;
}

AutomationObject::~AutomationObject() { Reset(); }

void AutomationObject::Reset() {
  // The member is emptied before Release, so code that runs during the release already finds this
  // object empty.
  if (IDispatch* d = std::exchange(dispatch_, nullptr)) d->Release();
}

bool AutomationObject::Invoke(std::string_view name, WORD flags, std::span<const AutomationArg> args,
                              VARIANT* result) const {
  if (!dispatch_ || name.empty()) return false;
  // Widens byte by byte, which is correct for ASCII names only.
  std::wstring wide(name.begin(), name.end());
  LPOLESTR names[] = {wide.data()};
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return false;
  // Automation takes the arguments last first.
  std::vector<VARIANT> values(args.size());
  // With three arguments, args[0] goes to values[2] and args[2] to values[0].
  for (std::size_t i = 0; i < args.size(); ++i) Fill(values[args.size() - 1 - i], args[i]);
  DISPPARAMS params{};
  params.cArgs = static_cast<UINT>(values.size());
  params.rgvarg = values.empty() ? nullptr : values.data();
  DISPID put = DISPID_PROPERTYPUT;
  // A property write must label its new value with DISPID_PROPERTYPUT; the label applies to the
  // first slot, the only one Write fills.
  if (flags & DISPATCH_PROPERTYPUT) {
    params.cNamedArgs = 1;
    params.rgdispidNamedArgs = &put;
  }
  const HRESULT hr = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, nullptr, nullptr);
  // Runs whether or not the call succeeded, since the text arguments still belong to this side.
  for (VARIANT& v : values) VariantClear(&v);
  return SUCCEEDED(hr);
}

std::optional<std::wstring> AutomationObject::ReadText(std::string_view name) const {
  Variant r;
  if (!Invoke(name, DISPATCH_PROPERTYGET, {}, &r.v)) return std::nullopt;
  if (FAILED(VariantChangeType(&r.v, &r.v, 0, VT_BSTR))) return std::nullopt;
  // A null BSTR is a valid empty string. Taking the length from SysStringLen keeps any zero
  // characters inside the text.
  return std::wstring(r.v.bstrVal ? r.v.bstrVal : L"", r.v.bstrVal ? SysStringLen(r.v.bstrVal) : 0);
}

std::optional<double> AutomationObject::NumberOf(std::string_view name, WORD flags,
                                                 std::span<const AutomationArg> args) const {
  Variant r;
  if (!Invoke(name, flags, args, &r.v)) return std::nullopt;
  // Converts whatever type came back: an integer 7 becomes 7.0, while text that is no number gives
  // an empty result.
  if (FAILED(VariantChangeType(&r.v, &r.v, 0, VT_R8))) return std::nullopt;
  return r.v.dblVal;
}

std::optional<bool> AutomationObject::BoolOf(std::string_view name, WORD flags,
                                             std::span<const AutomationArg> args) const {
  Variant r;
  if (!Invoke(name, flags, args, &r.v)) return std::nullopt;
  if (FAILED(VariantChangeType(&r.v, &r.v, 0, VT_BOOL))) return std::nullopt;
  // Compared with VARIANT_FALSE because true is -1 here.
  return r.v.boolVal != VARIANT_FALSE;
}

std::optional<double> AutomationObject::ReadNumber(std::string_view name) const {
  return NumberOf(name, DISPATCH_PROPERTYGET, {});
}

std::optional<bool> AutomationObject::ReadBool(std::string_view name) const {
  return BoolOf(name, DISPATCH_PROPERTYGET, {});
}

bool AutomationObject::Write(std::string_view name, const AutomationArg& value) const {
  // The single value is viewed as a one-element span, without a copy.
  return Invoke(name, DISPATCH_PROPERTYPUT, std::span(&value, 1), nullptr);
}

bool AutomationObject::Call(std::string_view name, std::initializer_list<AutomationArg> args) const {
  // The result is not used, but receiving it in a Variant frees any text or object the method
  // returns.
  Variant r;
  return Invoke(name, DISPATCH_METHOD, std::span(args.begin(), args.size()), &r.v);
}

std::optional<double> AutomationObject::CallNumber(std::string_view name,
                                                   std::initializer_list<AutomationArg> args) const {
  return NumberOf(name, DISPATCH_METHOD, std::span(args.begin(), args.size()));
}

std::optional<bool> AutomationObject::CallBool(std::string_view name, std::initializer_list<AutomationArg> args) const {
  // The argument list is only viewed, which is enough because the call finishes before the list
  // goes.
  return BoolOf(name, DISPATCH_METHOD, std::span(args.begin(), args.size()));
}

}  // namespace win32
