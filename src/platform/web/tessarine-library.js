// The doors from the game's C++ side into the page script (the modules of web/page), which owns the
// document. Each function turns its arguments into JavaScript values and hands them on; the page
// object is Module.tessarinePage, put together by web/page/start.js before the game starts.
mergeInto(LibraryManager.library, {
  tsr_screen_width: function () { return Module.tessarinePage.screenWidth(); },
  tsr_screen_height: function () { return Module.tessarinePage.screenHeight(); },
  tsr_frame_begin: function (width, height, red, green, blue, seconds) { Module.tessarinePage.beginFrame(width, height, red, green, blue, seconds); },
  tsr_sprite_define: function (spriteId, name) { Module.tessarinePage.defineSprite(spriteId, UTF8ToString(name)); },
  // The draw marks of the slot (what changed since the last frame) come last.
  tsr_sprite_draw: function (slot, marks, spriteId, left, top, width, height, degrees, red, green, blue, alpha) {
    Module.tessarinePage.drawSprite(slot, spriteId, left, top, width, height, degrees, red, green, blue, alpha, marks);
  },
  tsr_ui_image: function (slot, marks, spriteId, left, top, width, height, red, green, blue, alpha) {
    Module.tessarinePage.drawUiImage(slot, spriteId, left, top, width, height, red, green, blue, alpha, marks);
  },
  tsr_ui_text: function (slot, marks, text, left, top, width, height, fontSize, align, bold, red, green, blue, alpha, countAt, countNextAt) {
    Module.tessarinePage.drawUiText(slot, text ? UTF8ToString(text) : null, left, top, width, height, fontSize, align, bold !== 0,
                                    red, green, blue, alpha, marks, countAt, countNextAt);
  },
  tsr_frame_end: function (spriteCount, uiCount, bannerHeight) { Module.tessarinePage.endFrame(spriteCount, uiCount, bannerHeight); },
  tsr_turning_on_its_own: function () { return Module.tessarinePage.turningOnItsOwn() ? 1 : 0; },
  tsr_counts_seconds: function () { return Module.tessarinePage.countsSeconds() ? 1 : 0; },
  tsr_wake: function () { Module.tessarinePage.wake(); },
  tsr_capture: function (pixels, width, height) {
    const rgb = Module.tessarinePage.capture(width, height);
    if (!rgb || rgb.length !== width * height * 3) return 0;
    HEAPU8.set(rgb, pixels);
    return 1;
  },
  tsr_access_node: function (slot, role, id, name, left, top, width, height, enabled, drawsFocusRing, focused) {
    Module.tessarineAccess.node(slot, role, id, name ? UTF8ToString(name) : null, left, top, width, height, enabled !== 0,
                                drawsFocusRing !== 0, focused !== 0);
  },
  tsr_access_grid: function (slot, columns, rows, cursor) { Module.tessarineAccess.grid(slot, columns, rows, cursor); },
  tsr_access_cell: function (slot, cell, name, left, top, width, height) {
    Module.tessarineAccess.cell(slot, cell, name ? UTF8ToString(name) : null, left, top, width, height);
  },
  tsr_access_end: function (nodeCount) { Module.tessarineAccess.end(nodeCount); },
  tsr_announce: function (sentence) { Module.tessarineAccess.announce(UTF8ToString(sentence)); },
  tsr_sound_setup: function (voices) { Module.tessarinePage.setUpSound(voices); },
  tsr_sound_load: function (fileName) { return Module.tessarinePage.loadSound(UTF8ToString(fileName)); },
  tsr_sound_play: function (soundId) { Module.tessarinePage.playSound(soundId); },
  tsr_open_url: function (address) { Module.tessarinePage.openAddress(UTF8ToString(address)); },
  tsr_share: function (text, png, pngLength, fileName, link, subject) {
    Module.tessarinePage.share(UTF8ToString(text), HEAPU8.slice(png, png + pngLength), UTF8ToString(fileName), UTF8ToString(link),
                               UTF8ToString(subject));
  },
  tsr_analytics_record: function (jsonLine) { Module.tessarinePage.recordAnalytics(UTF8ToString(jsonLine)); },
  tsr_view_create: function (viewId, transparent, prefix) { Module.tessarinePage.createView(viewId, transparent !== 0, UTF8ToString(prefix)); },
  tsr_view_destroy: function (viewId) { Module.tessarinePage.destroyView(viewId); },
  tsr_view_margins: function (viewId, left, top, right, bottom) { Module.tessarinePage.setViewMargins(viewId, left, top, right, bottom); },
  tsr_view_visible: function (viewId, visible) { Module.tessarinePage.setViewVisible(viewId, visible !== 0); },
  tsr_view_load: function (viewId, address) { Module.tessarinePage.loadView(viewId, UTF8ToString(address)); },
  tsr_view_evaluate: function (viewId, script) { Module.tessarinePage.evaluateInView(viewId, UTF8ToString(script)); },
  tsr_storage_changed: function () { Module.tessarinePage.storageChanged(); },
  tsr_fetch: function (fetchId, address) { Module.tessarinePage.fetchAddress(fetchId, UTF8ToString(address)); },
  tsr_site_address: function (relative) {
    try {
      return allocateUTF8(new URL(UTF8ToString(relative), document.baseURI).href.replace(/\/$/, ""));
    } catch (error) {
      return 0;
    }
  },
  // Asked of the browser itself: these need nothing of the page.
  tsr_motion_reduced: function () {
    return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  },
  // Desktop browsers accept navigator.vibrate and do nothing: only a touch screen counts as a phone.
  tsr_can_vibrate: function () {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' && typeof matchMedia === 'function' &&
           matchMedia('(pointer: coarse)').matches ? 1 : 0;
  },
  tsr_vibrate: function (milliseconds) {
    try { navigator.vibrate(milliseconds); } catch (error) { /* a page without the user's gesture yet */ }
  },
});
