#include "platform/qt/x_focus.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef KS_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace ks::qt {

xcb_connection_t* XConnection() {
#ifdef KS_XCB
  // The offscreen platform may answer for X with no connection.
  if (qGuiApp == nullptr || QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
#else
  return nullptr;
#endif
}

bool IsWindowOfProgram(WId id) {
  for (QWindow* window : QGuiApplication::allWindows())
    if (window->handle() != nullptr && window->winId() == id) return true;
  return false;
}

XFocusHolder::XFocusHolder() {
  setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
  setTitle(QStringLiteral("Keystone keyboard"));
  setGeometry(-10, -10, 1, 1);
  if (XConnection() != nullptr) setVisible(true);
}

void RequestXFocus(QWindow& to) {
#ifdef KS_XCB
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr || !to.isVisible() || to.handle() == nullptr) return;
  // Reverting to the parent (the root) as the window manager's focus does. The server's own time
  // as it does the request: no focus asked for earlier, by anyone, undoes it.
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(to.winId()), XCB_CURRENT_TIME);
#else
  (void)to;
#endif
}

void RequestXFocus(QWidget& to) {
  if (to.isVisible() && to.windowHandle() != nullptr) RequestXFocus(*to.windowHandle());
}

void SendXRequests() {
#ifdef KS_XCB
  if (xcb_connection_t* connection = XConnection()) xcb_flush(connection);
#endif
}

#ifdef KS_XCB
namespace {

enum class XFocusAt { kNobody, kShownWindowOfOurs, kGoneWindowOfOurs, kOther, kUnknown };

// Where the X server has the keyboard focus now; `ours` is set to the window of ours there.
XFocusAt XFocusNow(QWindow** ours = nullptr) {
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return XFocusAt::kUnknown;
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
  if (reply == nullptr) return XFocusAt::kUnknown;
  const xcb_window_t focus = reply->focus;
  std::free(reply);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || (screen != nullptr && focus == screen->root))
    return XFocusAt::kNobody;
  for (QWindow* window : QGuiApplication::allWindows())
    if (window->handle() != nullptr && window->winId() == focus) {
      // The holder keeps the keys for a window to come: no window has them yet.
      if (XFocusHolder::Is(window)) return XFocusAt::kNobody;
      if (ours != nullptr) *ours = window;
      return window->isVisible() ? XFocusAt::kShownWindowOfOurs : XFocusAt::kGoneWindowOfOurs;
    }
  return XFocusAt::kOther;
}

}  // namespace
#endif

bool KeyboardIsOurs() {
#ifdef KS_XCB
  switch (XFocusNow()) {
    case XFocusAt::kUnknown: break;
    case XFocusAt::kOther: return false;
    default: return true;
  }
#endif
  return QGuiApplication::focusWindow() != nullptr;
}

QWindow* XFocusWindowOfOurs() {
#ifdef KS_XCB
  QWindow* window = nullptr;
  if (XFocusNow(&window) == XFocusAt::kShownWindowOfOurs) return window;
#endif
  return nullptr;
}

bool XFocusLost() {
#ifdef KS_XCB
  const XFocusAt at = XFocusNow();
  return at == XFocusAt::kNobody || at == XFocusAt::kGoneWindowOfOurs;
#else
  return false;
#endif
}

}  // namespace ks::qt
