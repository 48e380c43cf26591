#pragma once
// A fake GDI+ behind the flat function table, for tests that need no
// Windows: it makes opaque objects, counts how often each is released, and
// records the calls that the tests look at. While a FakeGdiplus exists its
// table is the active one.
//
// Only the functions the tests use are filled; every other slot is empty,
// as a missing function of the real library would be.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/flat_api.hpp"

namespace graphics::testing {

class FakeGdiplus {
 public:
  FakeGdiplus();
  ~FakeGdiplus();
  FakeGdiplus(const FakeGdiplus&) = delete;
  FakeGdiplus& operator=(const FakeGdiplus&) = delete;

  flat::FlatApi api;

  // Objects made and not yet released.
  int Live() const;
  // Objects released more than once, or released though never made.
  int BadReleases() const { return bad_releases_; }
  int Made() const { return static_cast<int>(objects_.size()); }
  // How often the object was released.
  int ReleasesOf(const void* handle) const;

  // The calls the fake records, as "Name(arguments)".
  std::vector<std::string> calls;

  // A generic object that GDI+ keeps for itself (a generic string format):
  // releasing it counts as a bad release.
  void* shared_format = nullptr;

  // Used by the fake functions.
  static FakeGdiplus& Current();
  void* Make(const char* kind);
  flat::GpStatus Release(const void* handle);
  bool Holds(const void* handle) const;

 private:
  struct Object {
    std::string kind;
    int releases = 0;
  };
  std::map<const void*, Object> objects_;
  std::vector<std::unique_ptr<std::uint64_t>> storage_;
  int bad_releases_ = 0;
  const flat::FlatApi* previous_ = nullptr;
};

}  // namespace graphics::testing
