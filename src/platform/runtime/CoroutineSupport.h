#pragma once

// The standard coroutine types under one name. Standard libraries that predate C++20's <coroutine>
// (the libc++ of the WebAssembly toolchain) carry them in <experimental/coroutine> instead.
#if __has_include(<coroutine>)
#include <coroutine>
namespace tessarine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace tessarine::coro
#else
#include <experimental/coroutine>
namespace tessarine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace tessarine::coro
#endif
