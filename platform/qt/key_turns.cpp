#include "platform/qt/key_turns.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>

namespace ks::qt {
namespace {

bool IsShown(const QWindow* window) { return window != nullptr && window->handle() != nullptr && window->isVisible(); }

}  // namespace

KeyTurns::KeyTurns(std::function<QWindow*()> active_window, std::function<bool(QKeyEvent&)> take_behind_waiting)
    : active_window_(std::move(active_window)), take_behind_waiting_(std::move(take_behind_waiting)) {
  QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
}

KeyTurns::~KeyTurns() { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }

bool KeyTurns::sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) {
  if (event != nullptr && event->type == QWindowSystemInterfacePrivate::Key) {
    auto* key = static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(event);
    // Sent on as addressed, a key that goes to a dialog would overtake the keys typed before
    // it that still wait for their turn (the answer typed behind the key that opened it).
    if (key->keyType == QEvent::KeyPress && take_behind_waiting_) {
      QKeyEvent press(QEvent::KeyPress, key->key, key->modifiers, key->nativeScanCode, key->nativeVirtualKey,
                      key->nativeModifiers, key->unicode, key->repeat, static_cast<quint16>(key->repeatCount));
      if (take_behind_waiting_(press)) return true;
    }
    if (QWindow* to = WindowForKey(key->window.data()); to != nullptr && to != key->window.data()) {
      key->window = to;
      key->flags &= ~QWindowSystemInterfacePrivate::WindowSystemEvent::NullWindow;
    }
  }
  return QWindowSystemEventHandler::sendEvent(event);
}

QWindow* KeyTurns::WindowForKey(QWindow* addressed) const {
  if (QWindow* modal = QGuiApplication::modalWindow()) {
    // The modal window itself, or a window above it, keeps its keys. A key named for a window
    // that the modal one blocks goes to the modal window even while a list of it has dropped
    // down (a file box's completions): Qt drops a key for a blocked window before it looks
    // for the list.
    if (IsShown(addressed) && !QGuiApplicationPrivate::instance()->isWindowBlocked(addressed)) return addressed;
    return IsShown(modal) ? modal : addressed;
  }
  // A menu or a list that has dropped down holds the keyboard until it closes; Qt gives it the
  // keys whatever window they name.
  if (QApplication::activePopupWidget() != nullptr) return addressed;
  QWindow* active = active_window_ ? active_window_() : nullptr;
  if (IsShown(active)) return active;
  return addressed;
}

}  // namespace ks::qt
