#pragma once

namespace tessarine {

class MainMenu;
class Runtime;

// The main menu's Settings button, a round gear at the top right beside the logo, and the
// Settings page it opens: a card over the menu in the menu's own look, with one row per setting and
// Back. The gear is the menu panel's last child, so that the keyboard focus reaches it after the menu's
// own buttons, and hides with the panel.
void addSettingsPage(Runtime& runtime, MainMenu& menu);

}  // namespace tessarine
