#pragma once
// Counts every heap allocation of the program, to show that a hot path
// allocates nothing. It replaces the global operator new and delete, so
// include it in exactly one source file of a test or benchmark program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace testsupport {
inline std::atomic<long long> allocation_count{0};

inline void* CountedAllocation(std::size_t size) {
  allocation_count.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace testsupport

// The replacements hand out malloc'd memory and free it again; the compiler
// cannot see that operator new and free belong together here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (void* p = testsupport::CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = testsupport::CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return testsupport::CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return testsupport::CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
