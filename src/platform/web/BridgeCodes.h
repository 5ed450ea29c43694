#pragma once

// The numbers that cross between the game and the page script, in one table for both sides. The site's
// build writes the page's copy of it (page/bridge-codes.js, by web/BridgeCodes.cmake), so each table
// stays one `enum class Name : int { ... };` of `Entry = number` lines, and only tables live here.
namespace tessarine::bridge {

// A pointer's step, in tessarine_web_pointer.
enum class PointerPhase : int {
  Down = 0,
  Move = 1,
  Up = 2,
};

// The pointer's button: a touch counts as the primary one.
enum class PointerButtonCode : int {
  Primary = 0,
  Secondary = 1,
  Middle = 2,
};

// The keys the page hands on, in tessarine_web_key; 0 is no key the game listens to. The letters
// (Z and on) keep the browser's own shortcuts with Control, but Undo and Redo.
enum class KeyCode : int {
  None = 0,
  Left = 1,
  Right = 2,
  Up = 3,
  Down = 4,
  Space = 5,
  Return = 6,
  Tab = 7,
  Z = 8,
  Y = 9,
  U = 10,
  R = 11,
  N = 12,
  L = 13,
};

// The page's life, in tessarine_web_lifecycle.
enum class LifecycleCode : int {
  Hidden = 0,
  Shown = 1,
  Leaving = 2,
};

// What the page reports about an information page's frame, in tessarine_web_view_event.
enum class ViewEventCode : int {
  Message = 0,
  Error = 1,
  Loaded = 2,
};

// A label's alignment, in tsr_ui_text.
enum class TextAlignCode : int {
  Left = 0,
  Centre = 1,
  Right = 2,
};

// An accessible node's role, in tsr_access_node.
enum class AccessRoleCode : int {
  Text = 0,
  Button = 1,
  Grid = 2,
};

}  // namespace tessarine::bridge
