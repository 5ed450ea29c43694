#pragma once

// The page's functions the web backend calls: one JavaScript library of flat functions, all named
// tsr_*, each a thin door into the page script that owns the document. Strings are UTF-8 and valid
// only during the call; sizes and positions are device pixels with the origin at the top left.
extern "C" {

// The screen
int tsr_screen_width();
int tsr_screen_height();
// seconds: the game's time of the step drawn (DrawList::time).
void tsr_frame_begin(int width, int height, float red, float green, float blue, double seconds);
void tsr_sprite_define(int spriteId, const char* name);
// Each slot is told only when the frame's draw marks name it, with those marks (DrawMark bits): the page
// changes only what they say changed.
void tsr_sprite_draw(int slot, int marks, int spriteId, float left, float top, float width, float height, float degreesClockwise, float red,
                     float green, float blue, float alpha);
// A user-interface image or filled rectangle (sprite id -1).
void tsr_ui_image(int slot, int marks, int spriteId, float left, float top, float width, float height, float red, float green, float blue,
                  float alpha);
// A user-interface label (align a TextAlignCode); a null text keeps the slot's text of the last frame.
// With the text, countAt is the place of a digit the page counts on by itself (in UTF-16 units, -1 for
// none), which first goes up at the game's time countNextAt (seconds).
void tsr_ui_text(int slot, int marks, const char* text, float left, float top, float width, float height, float fontSize, int align,
                 int bold, float red, float green, float blue, float alpha, int countAt, double countNextAt);
void tsr_frame_end(int spriteCount, int uiCount, int bannerHeight);
// Renders the last frame into the given buffer as rows of RGB bytes; false when it cannot.
int tsr_capture(unsigned char* pixels, int width, int height);
// Whether the page keeps turning a steadily turning picture on the compositor, untold (1) or not (0).
int tsr_turning_on_its_own();
// Whether the page can count a label's digit on by itself (1) or not (0).
int tsr_counts_seconds();

// The frames: a sleeping page asks for the next one now (input came, or the game woke).
void tsr_wake();

// What a screen reader is told of the frame (the page mirrors it as elements over the game): a node of
// the accessible tree by its slot (role an AccessRoleCode; a null name keeps the slot's name), a
// grid's size and the cell its cursor marks (-1 none), one of its cells, the number of nodes, and a
// sentence to be said. The id names the node when the page presses or focuses it.
void tsr_access_node(int slot, int role, double id, const char* name, float left, float top, float width, float height, int enabled,
                     int drawsFocusRing, int focused);
void tsr_access_grid(int slot, int columns, int rows, int cursor);
void tsr_access_cell(int slot, int cell, const char* name, float left, float top, float width, float height);
void tsr_access_end(int nodeCount);
void tsr_announce(const char* sentence);

// Sound
void tsr_sound_setup(int voices);
int tsr_sound_load(const char* fileName);
void tsr_sound_play(int soundId);

// Addresses, sharing, analytics
void tsr_open_url(const char* address);
void tsr_share(const char* text, const unsigned char* png, int pngLength, const char* fileName, const char* link, const char* subject);
void tsr_analytics_record(const char* jsonLine);

// Embedded pages: frames over the game
void tsr_view_create(int viewId, int transparent, const char* interceptionPrefix);
void tsr_view_destroy(int viewId);
void tsr_view_margins(int viewId, int left, int top, int right, int bottom);
void tsr_view_visible(int viewId, int visible);
void tsr_view_load(int viewId, const char* address);
void tsr_view_evaluate(int viewId, const char* script);

// Motion and vibration: whether the page's media query prefers reduced motion; whether the device has a
// motor the page may use (a phone's vibration); a pulse of that many milliseconds.
int tsr_motion_reduced();
int tsr_can_vibrate();
void tsr_vibrate(int milliseconds);

// Files: the data folder was written and should reach the browser's storage.
void tsr_storage_changed();

// The site's files: fetch the address (answered later through tessarine_web_fetched with the same
// id); the address of a path relative to the page, in memory the caller frees (null when it cannot).
void tsr_fetch(int fetchId, const char* address);
char* tsr_site_address(const char* relative);
}

// What the page calls back, exported from the module (see WebApp.cpp); the numbered kinds are the
// tables of BridgeCodes.h, which the page reads too:
//   tessarine_web_frame(timestampMilliseconds) -> 1 once the game has quit
//   tessarine_web_timer(timestampMilliseconds) -> 1 once the game has quit   the page's timer rang
//                                               after a sleep: the steps slept through run
//   tessarine_web_next_frame_in(timestampMilliseconds) -> milliseconds the page may sleep
//   tessarine_web_pointer(kind, x, y, button, shift, pointer)
//                                               kind a PointerPhase; button a PointerButtonCode; shift 1
//                                               while Shift is held; pointer: which finger (the mouse is 0)
//   tessarine_web_key(key, shift, control)      key a KeyCode
//   tessarine_web_back()
//   tessarine_web_lifecycle(state)              a LifecycleCode: hidden (pause), shown (resume), leaving (quit)
//   tessarine_web_view_event(viewId, kind, text) kind a ViewEventCode
//   tessarine_web_fetched(fetchId, bytes, length, error)  a fetch's bytes, or its error (bytes null)
//   tessarine_web_access_press(id), tessarine_web_access_focus(id)   a screen reader's press or focus
//   tessarine_web_access_cell(gridId, column, row, activate)         on a button, or on a grid's cell
