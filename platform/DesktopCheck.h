// Whether the program can show its windows at all, asked before the toolkit starts (which would
// otherwise end the program with an abort when there is no display).
#pragma once

#include <string>

// The empty text when a window can be shown: a toolkit platform that needs no display is chosen
// (QT_QPA_PLATFORM such as "offscreen"), WAYLAND_DISPLAY is set, or the X display that DISPLAY
// names answers. Otherwise the line that the program writes on the terminal before it ends.
std::string MissingDesktopReason();
