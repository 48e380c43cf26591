// The registry of control types, and the objects of them that exist
// nowhere (what Form::Get answers when asked wrongly).
#include "platform/gui/control_type.hpp"

#include <windows.h>

#include <map>
#include <memory>

#include "platform/gui/fault.hpp"

namespace gui {

namespace {

struct Entry {
  ControlType type;
  HWND nowhere = nullptr;  // the window of the object that exists nowhere, once asked for
};

// Registration runs from static initialisers of other files: the table is
// made on first use.
std::map<std::string, std::unique_ptr<Entry>, std::less<>>& Types() {
  static std::map<std::string, std::unique_ptr<Entry>, std::less<>> types;
  return types;
}

Entry* EntryOf(std::type_index object) {
  for (auto& [name, entry] : Types()) {
    if (entry->type.object == object) return entry.get();
  }
  return nullptr;
}

}  // namespace

bool RegisterControlType(const ControlType& type) {
  if (type.name.empty() || !type.window_class || !type.register_class || !type.object_of ||
      type.object == typeid(void)) {
    return false;
  }
  auto& types = Types();
  if (auto it = types.find(type.name); it != types.end()) {
    if (it->second->type.object == type.object) return true;
    ReportFault("control type \"" + type.name + "\" is registered by " + it->second->type.object.name() +
                " already, not by " + type.object.name());
    return false;
  }
  types.emplace(type.name, std::make_unique<Entry>(Entry{type}));
  return true;
}

const ControlType* FindControlType(std::string_view name) {
  auto& types = Types();
  auto it = types.find(name);
  return it == types.end() ? nullptr : &it->second->type;
}

const ControlType* FindControlType(std::type_index object) {
  Entry* entry = EntryOf(object);
  return entry ? &entry->type : nullptr;
}

namespace detail {

void* NowhereObject(std::type_index object) {
  Entry* entry = EntryOf(object);
  if (!entry) return nullptr;
  if (!entry->nowhere || !IsWindow(entry->nowhere)) {
    entry->nowhere = nullptr;
    if (!entry->type.register_class()) return nullptr;
    // A message-only window: in no form, never on screen.
    entry->nowhere = CreateWindowExW(0, entry->type.window_class, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
  }
  return entry->nowhere ? entry->type.object_of(entry->nowhere) : nullptr;
}

}  // namespace detail

}  // namespace gui
