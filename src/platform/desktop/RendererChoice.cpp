/*
 * Picks the renderer in two steps: probeDisplay() gathers facts from the environment and the
 * window's X connection, and chooseRenderer() decides from those facts alone.
 */
#include "platform/desktop/RendererChoice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>

namespace tessarine {

RendererKind chooseRenderer(const DisplayFacts& facts) {
  // The order is the priority: the user's choice wins even where software GL is forced or direct
  // rendering is missing.
  if (facts.userChoseRenderer) return RendererKind::AsTheUserSaid;
  if (facts.softwareGlForced) return RendererKind::Processor;
  if (facts.x11 && !facts.directRendering) return RendererKind::Processor;
  return RendererKind::Gpu;
}

namespace {

// Unset, empty, "0" and "false" in any case count as false; any other text, even "no", counts as
// true.
bool setAndTrue(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && std::strcmp(value, "0") != 0 && SDL_strcasecmp(value, "false") != 0;
}

bool hasExtension(Display* display, const char* name) {
  int opcode = 0;
  int firstEvent = 0;
  int firstError = 0;
  return XQueryExtension(display, name, &opcode, &firstEvent, &firstError) != 0;
}

}  // namespace

DisplayFacts probeDisplay(SDL_Window& window) {
  DisplayFacts facts;
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  facts.userChoseRenderer = driver && *driver;
  facts.softwareGlForced = setAndTrue("LIBGL_ALWAYS_SOFTWARE");
  SDL_SysWMinfo info;
  // SDL reads this version to know the layout of the struct it fills, so it must be set before the
  // call.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(&window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
    facts.x11 = true;
    facts.directRendering = hasExtension(info.info.x11.display, "DRI3") || hasExtension(info.info.x11.display, "DRI2");
  }
  return facts;
}

const char* describe(RendererKind kind) {
  switch (kind) {
    case RendererKind::AsTheUserSaid: return "the renderer SDL_RENDER_DRIVER names";
    case RendererKind::Gpu: return "the GPU";
    case RendererKind::Processor: return "the processor";
  }
  return "";
}

}  // namespace tessarine
