#include "platform/qt/x_focus_keeper.h"

#include <QByteArray>
#include <QWidget>

#include "platform/qt/x_focus.h"

#ifdef KS_XCB
#include <xcb/xcb.h>
#endif

namespace ks::qt {

#ifdef KS_XCB
// Every change of the X focus that the program hears of, other than a grab's own (a menu's), is
// a moment to look where the focus is now.
bool XFocusKeeper::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t" || message == nullptr) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const int kind = event->response_type & 0x7f;
  if (kind != XCB_FOCUS_IN && kind != XCB_FOCUS_OUT) return false;
  if (reinterpret_cast<const xcb_focus_in_event_t*>(event)->mode != XCB_NOTIFY_MODE_NORMAL) return false;
  QWidget* to = keyboard_window_ ? keyboard_window_() : nullptr;
  if (to != nullptr && to->isVisible() && !to->isMinimized() && XFocusLost()) GiveXFocus(*to);
  return false;
}
#else
bool XFocusKeeper::nativeEventFilter(const QByteArray&, void*, qintptr*) { return false; }
#endif

}  // namespace ks::qt
