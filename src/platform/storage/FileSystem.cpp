/*
 * Reads files within a size limit, replaces them in one step and looks after the leftovers. A
 * write goes to a temporary file beside the target, which takes the target's name only once it is
 * complete and flushed. The writer's process id in the temporary name later lets
 * removeStaleTemporaryFiles tell an abandoned file from one still being written. Most failures
 * come back as an empty or false result with a message in the optional error string.
 */
#include "platform/storage/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

namespace tessarine::files {

namespace {

// Shared by every write in the process; while it is set, each writeAtomically call fails at that
// stage.
std::optional<WriteStage> g_failingStage;
// Gives each write in this process its own temporary name, even when two threads write the same
// target.
std::atomic<unsigned> g_temporaryCounter{0};

// A temporary file is named target + ".tmp-" + the writer's process id + "-" + a counter.
constexpr std::string_view kTemporaryMarker = ".tmp-";

bool failsAt(WriteStage stage) { return g_failingStage && *g_failingStage == stage; }

bool fail(std::string* error, std::string_view what, const std::string& path) {
  // A failure forced by failsAt sets no errno, so a zero is reported as a general input/output
  // error instead of as success.
  if (error) *error = std::string(what) + " '" + path + "': " + std::strerror(errno ? errno : EIO);
  return false;
}

// A single write call may take only part of the bytes, so the loop goes on from where the last one
// stopped. A call interrupted by a signal before it wrote anything is repeated.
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

std::string sizeText(std::size_t bytes) {
  // Only whole multiples of a MiB are shortened: 4194304 becomes "4 MiB", while 1500 stays "1500
  // bytes".
  if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

std::optional<Bytes> failedRead(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

// Closes the descriptor on every way out of a read.
struct Descriptor {
  int value;
  ~Descriptor() {
    // A negative value means the open failed, so there is nothing to close.
    if (value >= 0) ::close(value);
  }
};

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's process id of a temporary file's name, when the name is one that writeAtomically makes.
std::optional<pid_t> writerOfTemporaryFile(std::string_view name) {
  // Searching from the end finds the marker that writeAtomically added even if the target's own
  // name contains one. "save.tmp-412-3" gives 412; a name that begins with the marker has no
  // target and is refused.
  const std::size_t marker = name.rfind(kTemporaryMarker);
  if (marker == std::string_view::npos || marker == 0) return std::nullopt;
  const std::string_view rest = name.substr(marker + kTemporaryMarker.size());
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view pid = rest.substr(0, dash);
  // Nine digits at most keep the number within a 32-bit pid_t, so neither stol nor the cast can
  // overflow.
  if (!allDigits(pid) || !allDigits(rest.substr(dash + 1)) || pid.size() > 9) return std::nullopt;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

// What stands at a path that is not a regular file, for the messages that refuse it.
std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "a special file";
}

// Signal 0 delivers nothing and only checks the process. EPERM means that it exists but may not be
// signalled by this one, so it counts as running.
bool processRuns(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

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
  // The answer depends on the folder being there at the end, so one that already existed counts as
  // success.
  return isDirectory(path);
}

std::optional<Bytes> readAll(const std::string& path, std::string* error) {
  // One below the maximum, because readAtMost computes limit + 1, which would otherwise wrap to 0
  // and make every file look empty.
  return readAtMost(path, std::numeric_limits<std::size_t>::max() - 1, error);
}

std::optional<std::string> readText(const std::string& path, std::string* error) {
  return readTextAtMost(path, std::numeric_limits<std::size_t>::max() - 1, error);
}

std::optional<Bytes> readAtMost(const std::string& path, std::size_t limit, std::string* error) {
  // Opened without blocking: a FIFO without a writer would otherwise hold the game at the open, and no
  // signal short of SIGKILL ends that wait. What is not a regular file is refused before any read.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (file.value < 0) return failedRead(error, "cannot open '" + path + "': " + std::strerror(errno));
  struct stat status {};
  // Asks about the open descriptor, not the path, so the answer holds for the very file that is
  // read even if the path changes meanwhile.
  if (::fstat(file.value, &status) != 0) return failedRead(error, "cannot read '" + path + "': " + std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return failedRead(error, "'" + path + "' is " + kindOf(status.st_mode) + ", not a regular file");

  Bytes bytes;
  std::array<std::uint8_t, 64 * 1024> buffer{};
  // With a limit of 10, a file of 10 bytes goes round once more, asks for 1 byte and gets the end
  // of file. An eleventh byte ends the loop and leads to the refusal below.
  while (bytes.size() <= limit) {
    // Never more than one byte past the limit, which is enough to know that the file is too large.
    const std::size_t wanted = std::min(buffer.size(), limit + 1 - bytes.size());
    const ssize_t count = ::read(file.value, buffer.data(), wanted);
    if (count < 0) {
      if (errno == EINTR) continue;
      return failedRead(error, "cannot read '" + path + "': " + std::strerror(errno));
    }
    if (count == 0) return bytes;
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + count);
  }
  return failedRead(error, "'" + path + "' is larger than " + sizeText(limit) + ", too large to be read");
}

std::optional<std::string> readTextAtMost(const std::string& path, std::size_t limit, std::string* error) {
  auto bytes = readAtMost(path, limit, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// A reader of the path finds either the old contents or the new, never a part, because rename
// replaces the name in one step. The temporary file stands in the same folder since a rename
// cannot cross file systems.
bool writeAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
  // Cleared so that fail does not report an error left over from an earlier call.
  errno = 0;
  const std::string temporary = path + std::string(kTemporaryMarker) + std::to_string(::getpid()) + "-" +
                                std::to_string(g_temporaryCounter.fetch_add(1));
  const int descriptor = failsAt(WriteStage::Create) ? -1 : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) return fail(error, "cannot create", temporary);

  // Each step runs only if the one before it succeeded, but the close runs in every case so that
  // the descriptor is not leaked.
  const bool written = !failsAt(WriteStage::Write) && writeEverything(descriptor, bytes);
  // Flushed before the rename, so that the target's name is not given to contents the system has
  // yet to write out.
  const bool flushed = written && !failsAt(WriteStage::Flush) && ::fsync(descriptor) == 0;
  const bool closed = ::close(descriptor) == 0;
  if (!written || !flushed || !closed) {
    // Removing the temporary file may overwrite errno, which the message still needs.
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

// Renames the file to path + suffix and keeps up to `kept` earlier ones under numbered names. With
// suffix ".bad" and kept 3, ".bad.2" is removed, ".bad.1" becomes ".bad.2", ".bad" becomes
// ".bad.1", and the file becomes ".bad". Returns the new name.
std::optional<std::string> moveAside(const std::string& path, std::string_view suffix, int kept, std::string* error) {
  const std::string newest = path + std::string(suffix);
  auto keptName = [&](int age) { return age == 0 ? newest : newest + "." + std::to_string(age); };
  auto failed = [&](const std::string& what) -> std::optional<std::string> {
    if (error) *error = what + ": " + std::strerror(errno ? errno : EIO);
    return std::nullopt;
  };
  errno = 0;
  std::error_code ignored;
  // symlink_status looks at a link itself, so a link whose target is gone still counts as
  // something to move.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) return failed("nothing to move at '" + path + "'");
  // The oldest goes, then every other one moves one step older, so the newest name is free.
  const int oldest = std::max(kept, 1) - 1;
  // A kept count below 1 is treated as 1: the oldest name is then the newest one, and the loop
  // below does nothing.
  if (std::filesystem::exists(std::filesystem::symlink_status(keptName(oldest), ignored)) && std::remove(keptName(oldest).c_str()) != 0) {
    return failed("cannot remove the oldest kept file '" + keptName(oldest) + "'");
  }
  // Runs from old to new, so each rename lands on a name already vacated. Gaps in the row are
  // skipped.
  for (int age = oldest; age > 0; --age) {
    if (!std::filesystem::exists(std::filesystem::symlink_status(keptName(age - 1), ignored))) continue;
    if (std::rename(keptName(age - 1).c_str(), keptName(age).c_str()) != 0) return failed("cannot rename '" + keptName(age - 1) + "'");
  }
  if (std::rename(path.c_str(), newest.c_str()) != 0) return failed("cannot rename '" + path + "'");
  return newest;
}

std::vector<std::string> removeStaleTemporaryFiles(const std::string& folder) {
  std::vector<std::string> removed;
  std::error_code error;
  // The error_code forms do not throw for a folder that cannot be read; an error ends the scan,
  // and what was removed so far is still returned.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    const std::optional<pid_t> writer = writerOfTemporaryFile(name);
    // Files of this process or of one still running may be in the middle of a write, so they stay.
    if (!writer || *writer == ::getpid() || processRuns(*writer)) continue;
    std::error_code kind;
    // std::remove would also delete an empty folder that happens to have such a name.
    if (entry->is_directory(kind)) continue;
    if (std::remove(entry->path().c_str()) == 0) removed.push_back(name);
  }
  return removed;
}

namespace testing {
// The stage stays set for all later writes until it is changed; std::nullopt turns the forced
// failures off.
void failWritesAt(std::optional<WriteStage> stage) { g_failingStage = stage; }
}  // namespace testing

}  // namespace tessarine::files
