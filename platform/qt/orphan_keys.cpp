#include "platform/qt/orphan_keys.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QPoint>
#include <QWindow>

#include "platform/qt/x_focus.h"

#ifdef KS_XCB
#include <xcb/xcb.h>
#endif

namespace ks::qt {

QWindow* OrphanKeys::KeyboardWindow() const {
  QWindow* window = QGuiApplication::focusWindow();
  if (window == nullptr || window->handle() == nullptr) window = active_form_window_();
  return window != nullptr && window->handle() != nullptr ? window : nullptr;
}

#ifdef KS_XCB
namespace {

// A press, release or move of the pointer for a window that is gone goes to the program's
// window under the pointer now, as the X server addresses an event struck now (and Qt's
// own rule for a mouse event that names no window); none there: Qt drops it.
void ToWindowUnderPointer(xcb_button_press_event_t& mouse) {
  QWindow* under = QGuiApplication::topLevelAt(QPoint(mouse.root_x, mouse.root_y));
  if (under == nullptr || under->handle() == nullptr) return;
  const QPoint local = under->mapFromGlobal(QPoint(mouse.root_x, mouse.root_y));
  mouse.event = static_cast<xcb_window_t>(under->winId());
  mouse.child = XCB_NONE;
  mouse.event_x = static_cast<int16_t>(local.x());
  mouse.event_y = static_cast<int16_t>(local.y());
}

}  // namespace

bool OrphanKeys::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t" || message == nullptr) return false;
  const int kind = static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f;
  if (kind == XCB_BUTTON_PRESS || kind == XCB_BUTTON_RELEASE || kind == XCB_MOTION_NOTIFY) {
    // A release and a move have the layout of a press.
    auto* mouse = static_cast<xcb_button_press_event_t*>(message);
    if (!IsWindowOfProgram(mouse->event)) ToWindowUnderPointer(*mouse);
    return false;
  }
  if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
  // A release has the layout of a press.
  auto* key = static_cast<xcb_key_press_event_t*>(message);
  if (IsWindowOfProgram(key->event)) return false;
  if (QWindow* now = KeyboardWindow()) {
    key->event = static_cast<xcb_window_t>(now->winId());
    key->child = XCB_NONE;
  }
  return false;
}
#else
bool OrphanKeys::nativeEventFilter(const QByteArray&, void*, qintptr*) { return false; }
#endif

}  // namespace ks::qt
