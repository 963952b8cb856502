#include "platform/qt/x_focus.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef KS_XCB_FOCUS
#include <xcb/xcb.h>
#endif

namespace ks::qt {

void GiveXFocus(QWidget& to) {
#ifdef KS_XCB_FOCUS
  // Only on X's own platform (the offscreen one may answer for X with no connection).
  if (qGuiApp == nullptr || QGuiApplication::platformName() != QStringLiteral("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr || !to.isVisible() || to.windowHandle() == nullptr) return;
  // Reverting to the parent (the root) as the window manager's focus does.
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(to.winId()), XCB_CURRENT_TIME);
  xcb_flush(connection);
#else
  (void)to;
#endif
}

}  // namespace ks::qt
