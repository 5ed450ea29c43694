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

// The whole content of a file, or nothing when it cannot be opened or read.
std::optional<Bytes> readAll(const std::string& path);
std::optional<std::string> readText(const std::string& path);

// Replaces the file's content so that a crash at any moment leaves either the old content or the new
// one, never a torn file: the bytes go to a temporary file in the same folder, which is flushed to
// disk and then renamed over the target. On failure the target is untouched and `error` says why.
bool writeAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
bool writeAtomically(const std::string& path, std::string_view text, std::string* error = nullptr);

// Tests make a write fail at one of its stages to prove that the previous file survives.
enum class WriteStage { Create, Write, Flush, Rename };
namespace testing {
void failWritesAt(std::optional<WriteStage> stage);
}

}  // namespace tessarine::files
