/*
 * Finds the web view library on disk, loads it at run time and asks its exported function for the
 * page factory. Candidates are tried in the order places() gives them, and reasons for failure are
 * gathered into a single warning, written only when none of them yields the function.
 */
#include "platform/desktop/WebKitPagesLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "platform/base/Log.h"
#include "platform/desktop/WebKitWebViewFactory.h"
#include "platform/storage/Folders.h"

namespace tessarine {

namespace {

constexpr const char* kLibraryName = "libtessarine_webkit.so";

std::vector<std::string> places() {
  std::vector<std::string> found;
  const std::string executable = Folders::executablePath();
  if (!executable.empty()) {
    // For "/opt/game/bin/play" this gives "/opt/game/lib/tessarine/" plus the library name; the
    // ".." is resolved in the text alone, without reading the disk.
    found.push_back(
        (std::filesystem::path(executable).parent_path() / ".." / "lib" / "tessarine" / kLibraryName).lexically_normal().string());
  }
#ifdef TESSARINE_WEBKIT_LIBRARY_BUILT
  found.emplace_back(TESSARINE_WEBKIT_LIBRARY_BUILT);
#endif
  return found;
}

}  // namespace

std::unique_ptr<PumpedWebViewFactory> loadWebKitPages(SDL_Window& window, Log& log, const std::string& storageFolder) {
  std::string errors;
  for (const std::string& place : places()) {
    if (!std::filesystem::exists(place)) continue;
    // Loaded for good: GTK cannot be unloaded once started.
    void* library = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      errors += std::string(" ") + dlerror();
      continue;
    }
    // The cast is unchecked here: the exported function's signature must stay equal to
    // MakeWebKitPages.
    auto make = reinterpret_cast<MakeWebKitPages>(dlsym(library, kMakeWebKitPagesSymbol));
    if (!make) {
      errors += " " + place + " has no " + kMakeWebKitPagesSymbol;
      continue;
    }
    // The first library with the function decides: a null factory is returned as it is, without
    // trying the next place.
    return make(
        window, [&log](const std::string& line) { log.info(line); }, storageFolder);
  }
  log.warning(std::string("Cannot load the web view library ") + kLibraryName + ":" + (errors.empty() ? " not found" : errors) +
              "; pages open with the system browser");
  return nullptr;
}

}  // namespace tessarine
