/*
 * Settles the question from environment variables where it can, and only otherwise tries a
 * connection through Xlib, closing it again at once.
 */
#include "platform/DesktopCheck.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string_view>

namespace {

std::string_view Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string_view(v) : std::string_view();
}

}  // namespace

std::string MissingDesktopReason() {
  const std::string_view platform = Env("QT_QPA_PLATFORM");
  // These are prefix tests, so "wayland-egl" counts as well; an unset variable leaves the choice
  // to Qt and is taken to need a display.
  const bool needsDisplay = platform.empty() || platform.rfind("xcb", 0) == 0 || platform.rfind("wayland", 0) == 0;
  if (!needsDisplay || !Env("WAYLAND_DISPLAY").empty()) return std::string();
  const std::string_view display = Env("DISPLAY");
  if (display.empty()) return "quilldex needs a graphical desktop: neither DISPLAY nor WAYLAND_DISPLAY is set.";
  if (Display* d = XOpenDisplay(nullptr)) {
    XCloseDisplay(d);
    return std::string();
  }
  return "quilldex needs a graphical desktop: the display " + std::string(display) + " cannot be reached.";
}
