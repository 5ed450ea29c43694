#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessarine::files {

using Bytes = std::vector<std::uint8_t>;

// Paths are formed as directory + "/" + name, as plain text.
std::string join(std::string_view directory, std::string_view name);

bool exists(const std::string& path);
bool isDirectory(const std::string& path);
// Creates the directory and its missing parents; true when it exists afterwards.
bool createDirectories(const std::string& path);

// The game's own files (save files, preferences) are a few hundred bytes; anything larger than this is
// damage or a mistake and is refused rather than read whole.
inline constexpr std::size_t kSmallFileLimit = std::size_t{1} << 20;  // 1 MiB

// The whole content of a regular file, or nothing when it is missing, is not a regular file (a folder, a
// FIFO, a device, a socket), or cannot be opened or read; then `error` says why. The open never blocks,
// so a FIFO in place of a file is refused rather than waited on. Never throws.
std::optional<Bytes> readAll(const std::string& path, std::string* error = nullptr);
std::optional<std::string> readText(const std::string& path, std::string* error = nullptr);
// The same, refusing a file of more than `limit` bytes after reading at most limit + 1 of them, so that
// a huge file, /dev/zero or an endless pipe costs no more than that.
std::optional<Bytes> readAtMost(const std::string& path, std::size_t limit, std::string* error = nullptr);
std::optional<std::string> readTextAtMost(const std::string& path, std::size_t limit, std::string* error = nullptr);

// Replaces the file's content so that a crash at any moment leaves either the old content or the new
// one, never a torn file: the bytes go to a temporary file in the same folder, which is flushed to
// disk and then renamed over the target. On failure the target is untouched and `error` says why.
bool writeAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
bool writeAtomically(const std::string& path, std::string_view text, std::string* error = nullptr);

// Moves whatever stands at `path` aside as path + suffix, so that it can be replaced without being lost:
// the newest is always path + suffix, the ones kept before it shift to path + suffix + ".1", ".2"... and
// only the newest `kept` stay. Everything is renamed, never copied, so a large file does not double.
// Returns the new name, or nothing when `path` could not be moved (`error` says why); `path` is then as
// it was.
std::optional<std::string> moveAside(const std::string& path, std::string_view suffix, int kept, std::string* error = nullptr);

// An unreadable file of the game (a save file, the preferences) is kept before anything replaces it, as
// name + ".unreadable", the newest three: "easy.dat.unreadable", "easy.dat.unreadable.1", ".2".
inline constexpr std::string_view kUnreadableSuffix = ".unreadable";
inline constexpr int kKeptUnreadableFiles = 3;
inline std::optional<std::string> keepUnreadable(const std::string& path, std::string* error = nullptr) {
  return moveAside(path, kUnreadableSuffix, kKeptUnreadableFiles, error);
}

// The temporary files of writeAtomically that a crash in the middle of a write left in `folder`: those
// of processes that no longer run. Another running game's (and this one's) are left alone. Returns the
// names it removed.
std::vector<std::string> removeStaleTemporaryFiles(const std::string& folder);

// Tests make a write fail at one of its stages to prove that the previous file survives.
enum class WriteStage { Create, Write, Flush, Rename };
namespace testing {
void failWritesAt(std::optional<WriteStage> stage);
}

}  // namespace tessarine::files
