#include "graphics/flat_api.hpp"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace graphics {

thread_local constinit flat::GpStatus GfxLastStatus = kOk;

namespace flat {

namespace {

struct SlotName {
  const char* name;
  std::size_t offset;  // of its function pointer in FlatApi
};

static_assert(std::is_standard_layout_v<FlatApi>);

const auto& SlotNames() {
  static const auto names = std::to_array<SlotName>({
#define GFX_ALL(kind, member, name, params) {#name, offsetof(FlatApi, name)},
#define GFX_RUNTIME(ret, name, params) {#name, offsetof(FlatApi, name)},
#include "graphics/flat_functions.inc"
  });
  return names;
}

std::atomic<const FlatApi*> active = nullptr;

}  // namespace

std::vector<std::string> ResolveFlatApi(FlatApi& api, NameLookup lookup, void* context) {
  std::vector<std::string> missing;
  for (const SlotName& entry : SlotNames()) {
    void* address = lookup(context, entry.name);
    // A function's address as the loader gives it, copied into its slot:
    // every slot is one pointer wide.
    std::memcpy(reinterpret_cast<char*>(&api) + entry.offset, &address, sizeof(address));
    if (!address) missing.emplace_back(entry.name);
  }
  return missing;
}

std::size_t FlatFunctionCount() { return SlotNames().size(); }

const FlatApi* ActiveFlatApi() { return active.load(std::memory_order_acquire); }
void SetActiveFlatApi(const FlatApi* api) { active.store(api, std::memory_order_release); }

}  // namespace flat
}  // namespace graphics
