#pragma once
// An automation object (IDispatch) driven by the names of its properties
// and methods, as a scripting host drives it: read a text, number or
// logical property, write a property, call a method with plain arguments.
// Every call reports failure by an empty result (an unknown name, wrong
// arguments, an error of the object); nothing throws. Names are ASCII;
// texts are UTF-16 as automation has them (the caller converts GBK with
// win32::Wide and win32::Narrow).
//
// The object holds one counted reference: copies share the object, the
// last one releases it. UI thread (the thread of the object's apartment).

#include <oaidl.h>
#include <windows.h>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace win32 {

using AutomationArg = std::variant<int, double, bool, std::wstring>;

class AutomationObject {
 public:
  AutomationObject() = default;
  // The object's automation interface, asked from `unknown`; empty when it
  // has none (or `unknown` is null). The caller keeps its own reference.
  explicit AutomationObject(IUnknown* unknown);
  AutomationObject(const AutomationObject& other);
  AutomationObject(AutomationObject&& other) noexcept;
  AutomationObject& operator=(AutomationObject other) noexcept;
  ~AutomationObject();

  bool Empty() const { return dispatch_ == nullptr; }
  IDispatch* Dispatch() const { return dispatch_; }
  void Reset();

  std::optional<std::wstring> ReadText(std::string_view name) const;
  std::optional<double> ReadNumber(std::string_view name) const;
  std::optional<bool> ReadBool(std::string_view name) const;
  bool Write(std::string_view name, const AutomationArg& value) const;

  // A method call; false when it failed. The result, when asked for, is
  // converted to a number or a logical value.
  bool Call(std::string_view name, std::initializer_list<AutomationArg> args = {}) const;
  std::optional<double> CallNumber(std::string_view name, std::initializer_list<AutomationArg> args = {}) const;
  std::optional<bool> CallBool(std::string_view name, std::initializer_list<AutomationArg> args = {}) const;

 private:
  // Invokes the member; `result` (may be null) receives its value.
  bool Invoke(std::string_view name, WORD flags, std::span<const AutomationArg> args, VARIANT* result) const;
  std::optional<double> NumberOf(std::string_view name, WORD flags, std::span<const AutomationArg> args) const;
  std::optional<bool> BoolOf(std::string_view name, WORD flags, std::span<const AutomationArg> args) const;

  IDispatch* dispatch_ = nullptr;
};

}  // namespace win32
