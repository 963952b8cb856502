#include "platform/qt/orphan_keys.h"

#include <QByteArray>
#include <QGuiApplication>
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
bool OrphanKeys::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t" || message == nullptr) return false;
  const int kind = static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f;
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
