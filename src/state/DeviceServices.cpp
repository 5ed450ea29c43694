/*
 * Answers for a computer with a folder taken from whichever game is running at the call, and with
 * an identifier hashed from a file that is read anew each time.
 */
#include "state/DeviceServices.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Runtime.h"
#include "platform/storage/FileSystem.h"
#include "state/Md5.h"

namespace tessarine {

namespace {

// The first line of the file without surrounding blanks; empty when the file cannot be read.
std::string firstLineTrimmed(const std::string& path) {
  if (files::isDirectory(path)) return {};
  std::string text = files::readText(path).value_or(std::string());
  // Without a line break find_first_of gives npos, the largest size, so min keeps the whole text.
  text.resize(std::min(text.size(), text.find_first_of("\r\n")));
  const std::size_t first = text.find_first_not_of(" \t");
  // A blank line must leave here, since substr throws when it starts at npos.
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

DesktopDeviceServices::DesktopDeviceServices(std::string machineIdPath, std::string wirelessAddressPath)
    : machineIdPath_(std::move(machineIdPath)), facilities_(std::move(wirelessAddressPath)) {}

std::string DesktopDeviceServices::internalFilesPath() {
  const Runtime* runtime = Runtime::current();
  return runtime ? runtime->folders().persistentData : std::string();
}

std::string DesktopDeviceServices::runtimeDeviceIdentifier() { return getMd5Hash(firstLineTrimmed(machineIdPath_)); }

}  // namespace tessarine
