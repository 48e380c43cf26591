#pragma once
// The GDI+ flat interface as one table of function pointers, bound by name.
//
// FlatApi has one slot per line of flat_functions.inc. The loader fills it
// with GetProcAddress from "gdiplus.dll" once (ResolveFlatApi with a lookup
// function); tests fill it with fakes. A slot that stays empty is a
// function the library does not have: every operation that needs it
// answers kNotImplemented and calls nothing, so a missing name never
// crashes. With no table active (GDI+ not started, or already shut down)
// every operation answers kNotInitialized.
//
// Every call through the table stores its status in GfxLastStatus, the
// calling thread's own: pictures may be decoded on any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "graphics/flat_types.hpp"

namespace graphics {

// GDI+'s status values that the layer itself gives.
inline constexpr flat::GpStatus kOk = 0;
inline constexpr flat::GpStatus kGenericError = 1;
inline constexpr flat::GpStatus kInvalidParameter = 2;
inline constexpr flat::GpStatus kNotImplemented = 6;
inline constexpr flat::GpStatus kUnknownImageFormat = 13;
inline constexpr flat::GpStatus kNotInitialized = 18;

// The status of the last call that the layer made on this thread (kOk at
// start). Constant-initialised, so every access is a plain thread-local one.
extern thread_local constinit flat::GpStatus GfxLastStatus;

namespace flat {

struct FlatApi {
#define GFX_ALL(kind, member, name, params) GpStatus(*name) params = nullptr;
#define GFX_RUNTIME(ret, name, params) ret(*name) params = nullptr;
#include "graphics/flat_functions.inc"
};

// Fills every slot whose name `lookup` finds; returns the names it did not
// find. `lookup` answers the address of a function by its exported name, or
// nullptr.
using NameLookup = void* (*)(void* context, const char* name);
std::vector<std::string> ResolveFlatApi(FlatApi& api, NameLookup lookup, void* context);

// The number of names in the table (for the loader's diagnostics and tests).
std::size_t FlatFunctionCount();

// The table every wrapper calls through; nullptr while GDI+ is not started.
// Any thread.
const FlatApi* ActiveFlatApi();
void SetActiveFlatApi(const FlatApi* api);

}  // namespace flat

class GfxObjectBase;

namespace detail {

// What a wrapper argument hands GDI+: its native handle. Everything else
// passes as it is.
template <class T>
decltype(auto) Native(T&& value) {
  if constexpr (std::is_base_of_v<GfxObjectBase, std::remove_cvref_t<T>>) {
    return value.GetNativeHandle();
  } else {
    return std::forward<T>(value);
  }
}

// Calls one slot of the active table and stores the status.
template <class Fn, class... A>
flat::GpStatus Call(Fn flat::FlatApi::*slot, A&&... args) {
  const flat::FlatApi* api = flat::ActiveFlatApi();
  flat::GpStatus status = kNotInitialized;
  if (api) status = api->*slot ? (api->*slot)(Native(std::forward<A>(args))...) : kNotImplemented;
  GfxLastStatus = status;
  return status;
}

template <class Fn>
struct LastParameter;
template <class R, class... P>
struct LastParameter<R (*)(P...)> {
  using type = std::tuple_element_t<sizeof...(P) - 1, std::tuple<P...>>;
};
// The type a getter's or creator's last (out) parameter points to.
template <auto Slot>
using OutValue = std::remove_pointer_t<
    typename LastParameter<std::remove_cvref_t<decltype(std::declval<flat::FlatApi>().*Slot)>>::type>;

}  // namespace detail
}  // namespace graphics
