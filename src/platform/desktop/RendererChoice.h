#pragma once

struct SDL_Window;

namespace tessarine {

// Which of SDL's renderers draws the game. Where the X server offers no direct rendering (Xvfb, a
// remote display, a machine without a GPU driver) OpenGL would be Mesa's software driver: LLVM alone
// then takes about 55 MB and every frame goes through a GL pipeline emulated on the processor. The
// game's own processor drawing is cheaper there in time and in memory, so it is chosen; anywhere else
// the GPU draws.
enum class RendererKind {
  AsTheUserSaid,  // SDL_RENDER_DRIVER is set: SDL picks that renderer
  Gpu,            // SDL's accelerated renderer, the processor's if none can be made
  Processor,      // SDL's software renderer straight into the window, no OpenGL loaded
};

struct DisplayFacts {
  bool userChoseRenderer = false;  // SDL_RENDER_DRIVER is set
  bool softwareGlForced = false;   // LIBGL_ALWAYS_SOFTWARE is set to something other than 0 or false
  bool x11 = false;                // the window is on an X server
  bool directRendering = false;    // that server offers DRI3 or DRI2
};

RendererKind chooseRenderer(const DisplayFacts& facts);

// Finds the facts for a window that has been made, without loading OpenGL.
DisplayFacts probeDisplay(SDL_Window& window);

const char* describe(RendererKind kind);

}  // namespace tessarine
