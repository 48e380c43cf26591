// Subclassing through the common controls' subclass chain. Each subclass is
// one Entry: its callable, the window, and how many of its calls are running,
// so that removing it inside a call defers the destruction of the callable
// until that call is over.
#include "platform/win32/subclass.hpp"

#include <commctrl.h>

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace win32 {

namespace {

struct Entry {
  HWND hwnd = nullptr;
  SubclassHandler handler;
  int running = 0;       // calls of `handler` in progress (nested sends count)
  bool removed = false;  // taken off the chain; destroyed when `running` is 0
};

// Every installed subclass by id. Ids grow and are never reused, so an old
// id can never name a newer subclass.
std::mutex registry_mutex;
std::unordered_map<SubclassId, Entry*>& Registry() {
  static auto* registry = new std::unordered_map<SubclassId, Entry*>();
  return *registry;
}
std::atomic<SubclassId> next_id{1};

LRESULT CALLBACK SubclassThunk(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT_PTR id, DWORD_PTR ref);

bool OnOwnThread(HWND hwnd) {
  return IsWindow(hwnd) && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId();
}

// Takes the entry off the window's chain and out of the registry; the caller
// destroys it when no call is running.
void Detach(SubclassId id, Entry* entry) {
  RemoveWindowSubclass(entry->hwnd, SubclassThunk, id);
  entry->removed = true;
  std::lock_guard lock(registry_mutex);
  Registry().erase(id);
}

LRESULT CALLBACK SubclassThunk(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT_PTR id, DWORD_PTR ref) {
  auto* entry = reinterpret_cast<Entry*>(ref);
  if (entry->removed) return DefSubclassProc(hwnd, msg, wparam, lparam);
  ++entry->running;
  LRESULT result = entry->handler(WindowMessage{hwnd, msg, wparam, lparam});
  --entry->running;
  // The window is going: nothing may call into this entry again.
  if (msg == WM_NCDESTROY && !entry->removed) Detach(id, entry);
  if (entry->removed && entry->running == 0) delete entry;
  return result;
}

}  // namespace

SubclassId Subclass(HWND hwnd, SubclassHandler handler) {
  if (!handler || !OnOwnThread(hwnd)) return 0;
  auto* entry = new Entry{hwnd, std::move(handler)};
  SubclassId id = next_id.fetch_add(1);
  {
    std::lock_guard lock(registry_mutex);
    Registry().emplace(id, entry);
  }
  if (!SetWindowSubclass(hwnd, SubclassThunk, id, reinterpret_cast<DWORD_PTR>(entry))) {
    {
      std::lock_guard lock(registry_mutex);
      Registry().erase(id);
    }
    delete entry;
    return 0;
  }
  return id;
}

bool RemoveSubclass(HWND hwnd, SubclassId id) {
  Entry* entry = nullptr;
  {
    std::lock_guard lock(registry_mutex);
    auto it = Registry().find(id);
    if (it == Registry().end() || it->second->hwnd != hwnd) return false;
    entry = it->second;
  }
  if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) return false;
  Detach(id, entry);
  if (entry->running == 0) delete entry;
  return true;
}

bool IsSubclassed(HWND hwnd, SubclassId id) {
  std::lock_guard lock(registry_mutex);
  auto it = Registry().find(id);
  return it != Registry().end() && it->second->hwnd == hwnd;
}

}  // namespace win32
