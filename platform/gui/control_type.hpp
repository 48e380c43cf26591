#pragma once
// Control types: the program's own window classes (the grid, the roll-down
// menu) as controls of a form. A type is registered once under a name, by
// the file that defines its class; a form row names the type in
// `ControlSpec::type`, and the type's window class is registered when its
// first window is to be made:
//
//   // gridview.cpp, at start-up
//   const bool kTypeRegistered = gui::RegisterControlType<GridView>(kControlType, kWindowClassName, &RegisterWindowClass);
//   // a form's table
//   {.name = "表格1", .type = gridview::kControlType, .width = 500, .height = 365},
//   // the window class that uses it, once
//   gridview::GridView& grid = form->Get<gridview::GridView>("表格1");
//
// Form::Create refuses a row whose type is not registered, naming it.

#include <windows.h>

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "controls/base/custom_window.hpp"

namespace gui {

struct ControlType {
  std::string name;                       // what a row's `type` says
  std::type_index object = typeid(void);  // what Form::Get<T> answers for a control of the type
  const wchar_t* window_class = nullptr;
  bool (*register_class)() = nullptr;     // registers the window class; safe to repeat
  void* (*object_of)(HWND) = nullptr;     // the object of a window of the class
};

// Registers `type` under its name; a second registration of the same type
// is a no-op. False for a name that another type holds (a fault reported
// with both names) and for an incomplete description.
bool RegisterControlType(const ControlType& type);
// nullptr for a name or class no type was registered under.
const ControlType* FindControlType(std::string_view name);
const ControlType* FindControlType(std::type_index object);

// T derives from controls::CustomWindow and is registered with controls::WindowClass<T>.
template <typename T>
bool RegisterControlType(std::string name, const wchar_t* window_class, bool (*register_class)()) {
  return RegisterControlType(ControlType{
      .name = std::move(name),
      .object = typeid(T),
      .window_class = window_class,
      .register_class = register_class,
      .object_of = [](HWND window) -> void* { return controls::ControlOf<T>(window); },
  });
}

namespace detail {
// The object of a registered type that exists nowhere; nullptr when no
// type of that class is registered.
void* NowhereObject(std::type_index object);
}  // namespace detail

}  // namespace gui
