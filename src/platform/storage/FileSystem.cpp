#include "platform/storage/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tessarine::files {

namespace {

std::optional<WriteStage> g_failingStage;
std::atomic<unsigned> g_temporaryCounter{0};

bool failsAt(WriteStage stage) { return g_failingStage && *g_failingStage == stage; }

bool fail(std::string* error, std::string_view what, const std::string& path) {
  if (error) *error = std::string(what) + " '" + path + "': " + std::strerror(errno ? errno : EIO);
  return false;
}

bool writeEverything(int descriptor, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (result < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(result);
  }
  return true;
}

}  // namespace

std::string join(std::string_view directory, std::string_view name) {
  std::string path(directory);
  path += '/';
  path += name;
  return path;
}

bool exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

bool isDirectory(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

bool createDirectories(const std::string& path) {
  std::error_code ignored;
  std::filesystem::create_directories(path, ignored);
  return isDirectory(path);
}

std::optional<Bytes> readAll(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return std::nullopt;
  Bytes bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (stream.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> readText(const std::string& path) {
  auto bytes = readAll(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool writeAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
  errno = 0;
  const std::string temporary =
      path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_temporaryCounter.fetch_add(1));
  const int descriptor = failsAt(WriteStage::Create) ? -1 : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) return fail(error, "cannot create", temporary);

  const bool written = !failsAt(WriteStage::Write) && writeEverything(descriptor, bytes);
  const bool flushed = written && !failsAt(WriteStage::Flush) && ::fsync(descriptor) == 0;
  const bool closed = ::close(descriptor) == 0;
  if (!written || !flushed || !closed) {
    const int saved = errno;
    std::remove(temporary.c_str());
    errno = saved;
    return fail(error, !written ? "cannot write" : "cannot flush", temporary);
  }
  if (failsAt(WriteStage::Rename) || std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    std::remove(temporary.c_str());
    errno = saved;
    return fail(error, "cannot replace", path);
  }
  return true;
}

bool writeAtomically(const std::string& path, std::string_view text, std::string* error) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return writeAtomically(path, std::span<const std::uint8_t>(data, text.size()), error);
}

namespace testing {
void failWritesAt(std::optional<WriteStage> stage) { g_failingStage = stage; }
}  // namespace testing

}  // namespace tessarine::files
