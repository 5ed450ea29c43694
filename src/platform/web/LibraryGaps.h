#pragma once

// Fills the gaps of the WebAssembly toolchain's older standard library, for the web build only (it is
// included ahead of every source there). Each piece stands aside where the library has its own.
#include <version>

#if !defined(__cpp_lib_bit_cast) && defined(__has_builtin)
#if __has_builtin(__builtin_bit_cast)
#include <type_traits>
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
#endif
