#include "platform/qt/gone_window_keys.h"

#include <QByteArray>
#include <QWindow>

#include "platform/qt/x_focus.h"

#ifdef KS_XCB
#include <xcb/xcb.h>
#endif

namespace ks::qt {

#ifdef KS_XCB
bool GoneWindowKeys::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t" || message == nullptr) return false;
  const int kind = static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f;
  if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
  // A release has the layout of a press.
  auto* key = static_cast<xcb_key_press_event_t*>(message);
  if (IsWindowOfProgram(key->event)) return false;
  QWindow* now = keyboard_window_ ? keyboard_window_() : nullptr;
  // With no window of ours to take it (a box answered by a key typed earlier has gone, and the
  // window the program shows next is not up yet), the key goes to the holder of the X focus:
  // the key road keeps it for the window that takes the keyboard next.
  if (now == nullptr || now->handle() == nullptr) now = &holder_;
  if (now != nullptr && now->handle() != nullptr) {
    key->event = static_cast<xcb_window_t>(now->winId());
    key->child = XCB_NONE;
  }
  return false;
}
#else
bool GoneWindowKeys::nativeEventFilter(const QByteArray&, void*, qintptr*) { return false; }
#endif

}  // namespace ks::qt
