/*
 * Moves mouse presses, releases and moves that the X server addressed to a window the program no
 * longer has onto the program's shown window at the same spot, editing each xcb event in place
 * before Qt reads it. nativeEventFilter picks out core button and motion events and XInput 2
 * device events; Readdress finds the target through ProgramWindowAt, and the event's window, child
 * and local position are rewritten to match.
 */
#include "platform/qt/gone_window_clicks.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include "platform/qt/x_focus.h"

#ifdef KS_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace ks::qt {
namespace {

// The window only when it is shown and its geometry, in Qt's coordinates, contains the spot; null
// otherwise, also for a null window.
QWindow* ShownAt(QWindow* window, const QPointF& global) {
  return IsShownWindowOfProgram(window) && window->geometry().contains(global.toPoint()) ? window : nullptr;
}

}  // namespace

bool IsShownWindowOfProgram(const QWindow* window) {
  return window != nullptr && window->handle() != nullptr && window->isVisible() && !XFocusHolder::Is(window);
}

QWindow* ProgramWindowAt(const QPointF& global, QWindow* keyboard) {
  // Tried in order, and the first shown window covering the spot wins; tooltips are passed over
  // only in the final sweep over all top-level windows.
  if (QWindow* there = ShownAt(QGuiApplication::topLevelAt(global.toPoint()), global)) return there;
  if (QWindow* modal = ShownAt(QGuiApplication::modalWindow(), global)) return modal;
  if (QWindow* active = ShownAt(keyboard, global)) return active;
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (ShownAt(window, global) != nullptr && window->type() != Qt::ToolTip) return window;
  return nullptr;
}

#ifdef KS_XCB
namespace {

constexpr char kXInput[] = "XInputExtension";

// `native` (the X server's pixels on the root window) in Qt's coordinates.
QPointF FromNative(QPoint native) {
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QPlatformScreen* screen = primary != nullptr && primary->handle() != nullptr
                                      ? primary->handle()->screenForPosition(native)
                                      : nullptr;
  // With no primary screen, or no platform screen at that spot, the native position is used
  // unscaled.
  return screen != nullptr ? QPointF(QHighDpiScaling::mapPositionFromNative(native, screen)) : QPointF(native);
}

// Builds 16.16 fixed point from the whole pixels of `whole` and the fraction of `fraction_of`:
// whole 10 with a root_x of 0x48000 (4.5) gives 10*65536 | 0x8000 = 688128, which is 10.5.
std::int32_t Fixed(int whole, std::int32_t fraction_of) { return static_cast<std::int32_t>(whole * 65536) | (fraction_of & 0xffff); }

}  // namespace

// `window` and `child` made the window of the program at `root` (the X server's pixels), and
// true, when `window` is none of the program's windows and one of them is at that spot; `local`
// is the spot in that window's pixels.
bool GoneWindowClicks::Readdress(std::uint32_t& window, std::uint32_t& child, QPoint root, QPoint& local) const {
  // An event already addressed to one of the program's windows is left as it is.
  if (IsWindowOfProgram(window)) return false;
  QWindow* to = ProgramWindowAt(FromNative(root), keyboard_window_ ? keyboard_window_() : nullptr);
  if (to == nullptr) return false;
  local = to->handle()->mapFromGlobal(root);
  window = static_cast<std::uint32_t>(to->winId());
  child = XCB_NONE;
  return true;
}

int GoneWindowClicks::XiOpcode() {
  // Cached: once an opcode is known or the server has been asked, it is not asked again, even when
  // there was no connection.
  if (xi_opcode_ >= 0 || asked_) return xi_opcode_;
  asked_ = true;
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return xi_opcode_;
  const xcb_query_extension_cookie_t cookie =
      xcb_query_extension(connection, static_cast<std::uint16_t>(std::strlen(kXInput)), kXInput);
  if (xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr)) {
    // Stays negative without XInput, and then no event's 8-bit extension field can match it.
    if (reply->present != 0) xi_opcode_ = reply->major_opcode;
    std::free(reply);
  }
  return xi_opcode_;
}

bool GoneWindowClicks::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t" || message == nullptr) return false;
  // The mask drops the bit that marks an event sent by another client, so such events are
  // readdressed too.
  const int kind = static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f;
  QPoint local;
  if (kind == XCB_BUTTON_PRESS || kind == XCB_BUTTON_RELEASE || kind == XCB_MOTION_NOTIFY) {
    // A release and a move have the layout of a press.
    auto* click = static_cast<xcb_button_press_event_t*>(message);
    std::uint32_t window = click->event;
    std::uint32_t child = click->child;
    if (!Readdress(window, child, QPoint(click->root_x, click->root_y), local)) return false;
    click->event = window;
    click->child = child;
    click->event_x = static_cast<std::int16_t>(local.x());
    click->event_y = static_cast<std::int16_t>(local.y());
    // Every path returns false, so the event, edited or not, goes on to Qt.
    return false;
  }
  if (kind != XCB_GE_GENERIC) return false;
  auto* click = static_cast<XiDeviceEvent*>(message);
  if (click->extension != XiOpcode() ||
      (click->event_type != kXiButtonPress && click->event_type != kXiButtonRelease && click->event_type != kXiMotion))
    return false;
  // The root position is cut to whole pixels to find the window; Fixed puts its fraction back on
  // the local position.
  if (!Readdress(click->event, click->child, QPoint(click->root_x >> 16, click->root_y >> 16), local)) return false;
  click->event_x = Fixed(local.x(), click->root_x);
  click->event_y = Fixed(local.y(), click->root_y);
  return false;
}
#else
bool GoneWindowClicks::nativeEventFilter(const QByteArray&, void*, qintptr*) { return false; }
bool GoneWindowClicks::Readdress(std::uint32_t&, std::uint32_t&, QPoint, QPoint&) const { return false; }
int GoneWindowClicks::XiOpcode() { return xi_opcode_; }
#endif

}  // namespace ks::qt
