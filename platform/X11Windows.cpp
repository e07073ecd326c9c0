/*
 * Lists, restores and activates the windows of the desktop over an X connection of its own, fakes
 * key strokes, and fills the clipboard through Qt. Available opens the connection at the first
 * use, and the other window calls ask it first; TState holds the connection, the atoms and the
 * queries. The queries run under a TErrorTrap made by their caller. A faked key goes to the window
 * that has the focus, so Activate has to succeed before SendKeyEvent can reach a chosen window.
 */
#include "platform/X11Windows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/TextCodec.h"

// The X11 headers come last: their macros (None, Bool, Status ...) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

constexpr long kMaxListItems = 65536;  // longest window list read from a property
constexpr int kClientSearchDepth = 3;  // levels below a frame searched for the client window
constexpr auto kFocusWait = std::chrono::milliseconds(1000);
constexpr auto kFocusPoll = std::chrono::milliseconds(10);

// Errors of requests on windows that vanish meanwhile are expected; the default handler would
// end the program. Installed around every use of the connection.
int g_xErrors = 0;
int IgnoreXError(Display*, XErrorEvent*) {
  ++g_xErrors;
  return 0;
}

// The error handler belongs to the whole process, so the one found at the start is put back at the
// end. Traps have to end in the reverse order of their making.
class TErrorTrap {
 public:
  explicit TErrorTrap(Display* d) : display_(d), previous_(XSetErrorHandler(IgnoreXError)) {}
  ~TErrorTrap() {
    // X reports errors late. XSync sends what is still buffered and waits until the server has
    // dealt with it, so that errors of these requests still meet the ignoring handler. Restore and
    // SendKeyEvent also rely on it to get their requests sent.
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  TErrorTrap(const TErrorTrap&) = delete;
  TErrorTrap& operator=(const TErrorTrap&) = delete;

 private:
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*);
};

}  // namespace

// display stays null until Available succeeds. The queries do not test it, so they may run only
// after that.
struct TX11WindowList::TState {
  // Set at the first attempt, so that a failed one is not repeated.
  bool tried = false;
  Display* display = nullptr;
  Window root = 0;
  Atom clientListStacking = 0;
  Atom clientList = 0;
  Atom netSupported = 0;
  Atom netActiveWindow = 0;
  Atom netWmName = 0;
  Atom netWmState = 0;
  Atom netWmStateHidden = 0;
  Atom wmState = 0;
  Atom utf8String = 0;

  // The items of a property of 32-bit values (Atom or Window), at most kMaxListItems.
  std::vector<unsigned long> ListProperty(Window w, Atom property, Atom type) const {
    std::vector<unsigned long> items;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, w, property, 0, kMaxListItems, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data) {
      // When the type differs, Xlib still reports success but delivers no items, so the type is
      // compared too.
      if (actualType == type && format == 32) {
        // Xlib hands out items of format 32 as C longs, 8 bytes each on 64-bit Linux; reading them
        // as 32-bit integers would give wrong values.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
      }
      XFree(data);
    }
    return items;
  }

  bool HasProperty(Window w, Atom property) const {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // A length of 0 fetches no content. The type alone answers: it is 0 for a property that the
    // window does not have.
    const bool ok = XGetWindowProperty(display, w, property, 0, 0, False, AnyPropertyType, &actualType, &format, &count,
                                       &after, &data) == Success &&
                    actualType != 0;
    if (data) XFree(data);
    return ok;
  }

  bool Supports(Atom hint) const {
    // The window manager lists the hints it honours in this property of the root window.
    for (unsigned long a : ListProperty(root, netSupported, XA_ATOM))
      if (a == hint) return true;
    return false;
  }

  QString Title(Window w) const {
    QString title;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts units of 4 bytes, so 1024 reads at most 4096 bytes of the title.
    if (XGetWindowProperty(display, w, netWmName, 0, 1024, False, utf8String, &actualType, &format, &count, &after,
                           &data) == Success &&
        data) {
      if (actualType == utf8String && format == 8)
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
      XFree(data);
    }
    if (!title.isEmpty()) return title;
    // Without a UTF-8 title the older WM_NAME is used, which may be in another encoding and is
    // converted by Xlib.
    XTextProperty property{};
    if (XGetWMName(display, w, &property) && property.value) {
      char** list = nullptr;
      int n = 0;
      // A positive result counts characters that could not be converted; the list is usable all
      // the same, hence ">=".
      if (Xutf8TextPropertyToTextList(display, &property, &list, &n) >= Success && list) {
        if (n > 0 && list[0]) title = QString::fromUtf8(list[0]);
        XFreeStringList(list);
      }
      XFree(property.value);
    }
    return title;
  }

  // The client window at or below w (the one carrying WM_STATE); none when there is none.
  Window FindClient(Window w, int depth) const {
    if (HasProperty(w, wmState)) return w;
    if (depth <= 0) return 0;
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(display, w, &rootReturn, &parent, &children, &n)) {
      // Runs from the topmost child down and stops at the first find; with 3 children it looks at
      // 2, 1, 0.
      for (unsigned int i = n; i-- > 0 && !found;) found = FindClient(children[i], depth - 1);
      if (children) XFree(children);
    }
    return found;
  }

  // The top-level windows, front first.
  std::vector<Window> TopLevels() const {
    std::vector<Window> result;
    std::vector<unsigned long> managed = ListProperty(root, clientListStacking, XA_WINDOW);
    // The stacking list runs from bottom to top and is therefore reversed below. The plain client
    // list is in order of first mapping, so reversed it gives the newest window first, which only
    // approximates the stacking.
    if (managed.empty()) managed = ListProperty(root, clientList, XA_WINDOW);
    if (!managed.empty()) {
      result.assign(managed.rbegin(), managed.rend());
      return result;
    }
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    // Without a list from a window manager the root's own children are taken.
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &n)) return result;
    for (unsigned int i = n; i-- > 0;) {  // the children run from the bottom to the top
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
      // Keeps only windows that are on screen, and leaves out menus and tips, which bypass the
      // window manager. Iconified windows are unmapped and so do not appear on this path.
      if (attributes.map_state != IsViewable || attributes.override_redirect) continue;
      const Window client = FindClient(children[i], kClientSearchDepth);
      // A frame without a client window below it is listed itself.
      result.push_back(client ? client : children[i]);
    }
    if (children) XFree(children);
    return result;
  }

  // The keyboard focus is on the window or on a window inside it.
  bool HasFocus(Window w) const {
    const std::vector<unsigned long> active = ListProperty(root, netActiveWindow, XA_WINDOW);
    if (!active.empty() && active.front() == w) return true;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // Toolkits often put the focus on an inner window, so the search climbs from there towards the
    // root. 0 and PointerRoot are special values and no windows; 64 levels bound the climb.
    for (int level = 0; focus != 0 && focus != PointerRoot && focus != root && level < 64; ++level) {
      if (focus == w) return true;
      Window rootReturn = 0;
      Window parent = 0;
      Window* children = nullptr;
      unsigned int n = 0;
      if (!XQueryTree(display, focus, &rootReturn, &parent, &children, &n)) return false;
      if (children) XFree(children);
      focus = parent;
    }
    return false;
  }

  bool WaitForFocus(Window w, std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      // Tested before the clock is read, so the focus is looked at once even with a limit of zero.
      // The calling thread sleeps between the tests.
      if (HasFocus(w)) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(kFocusPoll);
    }
  }
};

TX11WindowList::TX11WindowList() : state_(std::make_unique<TState>()) {}

TX11WindowList::~TX11WindowList() {
  if (state_->display) XCloseDisplay(state_->display);
}

bool TX11WindowList::Available() {
  if (!state_->tried) {
    state_->tried = true;
    // On another platform of Qt, such as Wayland, the answer is no, even if an X server could be
    // reached.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // SendKeyEvent needs the XTest extension; without it the whole service counts as unavailable.
    if (!XTestQueryExtension(d, &eventBase, &errorBase, &major, &minor)) {
      XCloseDisplay(d);
      return false;
    }
    TState& s = *state_;
    s.display = d;
    s.root = DefaultRootWindow(d);
    // False creates a name that the server does not know yet, so the atom can be used even when no
    // window manager has set it.
    s.clientListStacking = XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False);
    s.clientList = XInternAtom(d, "_NET_CLIENT_LIST", False);
    s.netSupported = XInternAtom(d, "_NET_SUPPORTED", False);
    s.netActiveWindow = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    s.netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    s.netWmState = XInternAtom(d, "_NET_WM_STATE", False);
    s.netWmStateHidden = XInternAtom(d, "_NET_WM_STATE_HIDDEN", False);
    s.wmState = XInternAtom(d, "WM_STATE", False);
    s.utf8String = XInternAtom(d, "UTF8_STRING", False);
  }
  return state_->display != nullptr;
}

void TX11WindowList::EnumWindows(const std::function<bool(TWindowHandle, const std::string&)>& visit) {
  if (!Available()) return;
  // The list is complete before the first visit, so that the callback runs under the normal error
  // handler and may change windows without disturbing the walk.
  std::vector<std::pair<TWindowHandle, std::string>> windows;
  {
    TErrorTrap trap(state_->display);
    for (Window w : state_->TopLevels()) windows.emplace_back(static_cast<TWindowHandle>(w), ToAnsi(state_->Title(w)));
  }
  for (const auto& [handle, title] : windows)
    if (!visit(handle, title)) break;
}

bool TX11WindowList::IsMinimised(TWindowHandle window) {
  if (!Available() || window == 0) return false;
  TState& s = *state_;
  TErrorTrap trap(s.display);
  const Window w = static_cast<Window>(window);
  for (unsigned long a : s.ListProperty(w, s.netWmState, XA_ATOM))
    if (a == s.netWmStateHidden) return true;
  // WM_STATE is its own property type, hence the same atom twice. Its first item is the state.
  const std::vector<unsigned long> state = s.ListProperty(w, s.wmState, s.wmState);
  return !state.empty() && state.front() == IconicState;
}

void TX11WindowList::Restore(TWindowHandle window) {
  if (!Available() || window == 0) return;
  TErrorTrap trap(state_->display);
  // Mapping an iconic window asks the window manager for its normal state.
  XMapRaised(state_->display, static_cast<Window>(window));
}

bool TX11WindowList::Activate(TWindowHandle window) {
  if (!Available() || window == 0) return false;
  TState& s = *state_;
  const Window w = static_cast<Window>(window);
  bool viaManager = false;
  {
    // The trap ends with this block, and its XSync sends the requests before the wait begins.
    TErrorTrap trap(s.display);
    XRaiseWindow(s.display, w);
    if (s.Supports(s.netActiveWindow)) {
      XEvent e{};
      e.xclient.type = ClientMessage;
      e.xclient.window = w;
      e.xclient.message_type = s.netActiveWindow;
      e.xclient.format = 32;
      e.xclient.data.l[0] = 2;  // the request comes from a tool acting for the user
      e.xclient.data.l[1] = CurrentTime;
      e.xclient.data.l[2] = 0;
      // Sent to the root with these two masks, the message reaches the window manager, which then
      // decides about the focus.
      XSendEvent(s.display, s.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
      viaManager = true;
    } else {
      XSetInputFocus(s.display, w, RevertToParent, CurrentTime);
    }
  }
  {
    TErrorTrap trap(s.display);
    // The waits add up to about 1000 ms either way: 500 for the window manager and 500 after the
    // direct attempt, or 1000 at once when there is no manager to ask.
    if (s.WaitForFocus(w, viaManager ? kFocusWait / 2 : kFocusWait)) return true;
  }
  if (!viaManager) return false;
  // The window manager did not hand over the focus: give it directly.
  TErrorTrap trap(s.display);
  // A window that is not viewable makes this request fail; the trap swallows the error, and the
  // wait then ends with false.
  XSetInputFocus(s.display, w, RevertToParent, CurrentTime);
  return s.WaitForFocus(w, kFocusWait / 2);
}

void TX11WindowList::SendKeyEvent(int virtualKey, bool keyUp) {
  if (!Available()) return;
  KeySym sym = NoSymbol;
  switch (virtualKey) {
    case vkShift: sym = XK_Shift_L; break;
    case vkInsert: sym = XK_Insert; break;
    // Keys other than these two are dropped without notice.
    default: return;
  }
  TErrorTrap trap(state_->display);
  const KeyCode code = XKeysymToKeycode(state_->display, sym);
  // The present keyboard map has no key for the symbol.
  if (code == 0) return;
  // A pressed key stays down until a second call with keyUp true, so each press needs its release.
  XTestFakeKeyEvent(state_->display, code, keyUp ? False : True, CurrentTime);
}

bool TQtClipboard::SetText(const std::string& text) {
  if (!qGuiApp) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  QString s = FromAnsi(text);
  // Windows line ends become single line feeds, as Linux programs expect.
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  clipboard->setText(s, QClipboard::Clipboard);
  // setText reports no failure, so the text is read back and compared.
  if (clipboard->text(QClipboard::Clipboard) != s) return false;
  // Many X programs paste the primary selection on Shift+Insert, so it gets the same text as the
  // clipboard.
  if (clipboard->supportsSelection()) clipboard->setText(s, QClipboard::Selection);
  return true;
}

void InstallDesktopInsertion() {
  // Static, because the core is given bare addresses. The X connection is opened only when a
  // window call first needs it.
  static TX11WindowList windows;
  static TQtClipboard clipboard;
  SetDesktopWindows(&windows);
  SetDesktopClipboard(&clipboard);
}
