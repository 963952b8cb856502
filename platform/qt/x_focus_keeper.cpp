#include "platform/qt/x_focus_keeper.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QByteArray>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>

#include "platform/qt/x_focus.h"

#ifdef KS_XCB
#include <xcb/xcb.h>
#endif

namespace ks::qt {

XFocusKeeper::XFocusKeeper(std::function<QWidget*()> keyboard_window, std::function<QWindow*()> x_focus_window_of_ours)
    : keyboard_window_(std::move(keyboard_window)), x_focus_window_of_ours_(std::move(x_focus_window_of_ours)) {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
    before_wait_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                    [this] { ActivateWhereXFocusIs(); });
  focus_changed_ = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [this] { answered_ = false; });
}

XFocusKeeper::~XFocusKeeper() {
  QObject::disconnect(before_wait_);
  QObject::disconnect(focus_changed_);
}

#ifdef KS_XCB
// Every change of the X focus that the program hears of, other than a grab's own (a menu's), is
// a moment to look where the focus is now.
bool XFocusKeeper::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t" || message == nullptr) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const int kind = event->response_type & 0x7f;
  if (kind != XCB_FOCUS_IN && kind != XCB_FOCUS_OUT) return false;
  answered_ = false;
  if (reinterpret_cast<const xcb_focus_in_event_t*>(event)->mode != XCB_NOTIFY_MODE_NORMAL) return false;
  QWidget* to = keyboard_window_ ? keyboard_window_() : nullptr;
  if (to != nullptr && to->isVisible() && !to->isMinimized() && XFocusLost()) {
    RequestXFocus(*to);
    SendXRequests();
  }
  return false;
}

#else
bool XFocusKeeper::nativeEventFilter(const QByteArray&, void*, qintptr*) { return false; }
#endif

void XFocusKeeper::ActivateWhereXFocusIs() {
  const QWindow* active = QGuiApplication::focusWindow();
  if (answered_ || (active != nullptr && active->isVisible()) || QApplication::activePopupWidget() != nullptr) return;
  QWindow* focus = x_focus_window_of_ours_ ? x_focus_window_of_ours_() : nullptr;
  // A window that a modal window blocks is no window to activate; the modal window is, and the
  // window manager gives the focus to it once it is on the screen. Asked again at the next wait:
  // the modal window may go before the manager has focused it, with no word from the X server.
  if (focus != nullptr && QGuiApplicationPrivate::instance()->isWindowBlocked(focus)) return;
  answered_ = true;
  if (focus != nullptr) QWindowSystemInterface::handleWindowActivated(focus, Qt::ActiveWindowFocusReason);
}

}  // namespace ks::qt
