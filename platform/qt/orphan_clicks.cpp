#include "platform/qt/orphan_clicks.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include "platform/qt/x_focus.h"

#ifdef KS_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace ks::qt {

#ifdef KS_XCB
namespace {

constexpr char kXInput[] = "XInputExtension";

// The program's window at `at` (in the screen's pixels), and `at` in that window's pixels;
// null when no window of the program is there.
QWindow* WindowAt(QPoint at, QPoint& local) {
  for (QScreen* screen : QGuiApplication::screens()) {
    QWindow* window = screen->handle() != nullptr ? screen->handle()->topLevelAt(at) : nullptr;
    if (window == nullptr || window->handle() == nullptr) continue;
    local = window->handle()->mapFromGlobal(at);
    return window;
  }
  return nullptr;
}

// `window` and `child` made the window of the program at (root_x, root_y), and true, when
// `window` is none of the program's windows and one of them is at that spot.
bool Readdress(std::uint32_t& window, std::uint32_t& child, QPoint root, QPoint& local) {
  if (IsWindowOfProgram(window)) return false;
  QWindow* to = WindowAt(root, local);
  if (to == nullptr) return false;
  window = static_cast<std::uint32_t>(to->winId());
  child = XCB_NONE;
  return true;
}

std::int32_t Fixed(int whole, std::int32_t fraction_of) { return static_cast<std::int32_t>(whole * 65536) | (fraction_of & 0xffff); }

}  // namespace

int OrphanClicks::XiOpcode() {
  if (xi_opcode_ >= 0 || asked_) return xi_opcode_;
  asked_ = true;
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return xi_opcode_;
  const xcb_query_extension_cookie_t cookie =
      xcb_query_extension(connection, static_cast<std::uint16_t>(std::strlen(kXInput)), kXInput);
  if (xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr)) {
    if (reply->present != 0) xi_opcode_ = reply->major_opcode;
    std::free(reply);
  }
  return xi_opcode_;
}

bool OrphanClicks::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t" || message == nullptr) return false;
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
    return false;
  }
  if (kind != XCB_GE_GENERIC) return false;
  auto* click = static_cast<XiDeviceEvent*>(message);
  if (click->extension != XiOpcode() ||
      (click->event_type != kXiButtonPress && click->event_type != kXiButtonRelease && click->event_type != kXiMotion))
    return false;
  if (!Readdress(click->event, click->child, QPoint(click->root_x >> 16, click->root_y >> 16), local)) return false;
  click->event_x = Fixed(local.x(), click->root_x);
  click->event_y = Fixed(local.y(), click->root_y);
  return false;
}
#else
bool OrphanClicks::nativeEventFilter(const QByteArray&, void*, qintptr*) { return false; }
int OrphanClicks::XiOpcode() { return xi_opcode_; }
#endif

}  // namespace ks::qt
