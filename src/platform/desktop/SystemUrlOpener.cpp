/*
 * Hands an address to the desktop's xdg-open in a child process. Both canOpen() and open() first
 * put the text through looksLikeAnAddress(); open() asks for no more than that form, while
 * canOpen() also compares the scheme with a fixed list.
 */
#include "platform/desktop/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <csignal>

#include "platform/base/Log.h"

extern char** environ;

namespace tessarine {

bool SystemUrlOpener::looksLikeAnAddress(const std::string& address) {
  // scheme ":" rest, the scheme a letter followed by letters, digits, "+", "-" or "."
  const auto colon = address.find(':');
  // Both sides of the colon must hold something: ":x" and "mailto:" are refused.
  if (colon == std::string::npos || colon == 0 || colon + 1 >= address.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(address[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(address[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  // Control characters are refused anywhere in the text; bytes from 0x80 up, as in UTF-8, pass.
  for (unsigned char c : address) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool SystemUrlOpener::canOpen(const std::string& address) const {
  if (!looksLikeAnAddress(address)) return false;
  const std::string scheme = schemeOf(address);
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "file";
}

void SystemUrlOpener::open(const std::string& address) {
  if (!looksLikeAnAddress(address)) {
    if (log_) log_->warning("Not opening '" + address + "': not an address");
    return;
  }
  // The opener runs on its own; the game neither waits for it nor leaves a zombie behind.
  std::signal(SIGCHLD, SIG_IGN);
  std::string program = "xdg-open";
  std::string argument = address;
  char* arguments[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp searches PATH and returns an error number, so zero says the child was started,
  // not that the address was opened.
  const int result = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
  if (result != 0 && log_) log_->warning("Could not open '" + address + "' with the system");
}

}  // namespace tessarine
