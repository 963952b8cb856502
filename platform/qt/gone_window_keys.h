#pragma once
// Keys that the X server addressed to a window of the program that is gone by the time the
// program reads them (a menu's window, destroyed when the menu closes), which Qt would drop
// before anything else sees them. This filter addresses each such key to the window that has
// the program's keyboard now (the view's KeyboardWindow: the end of the menu's grab, which gives
// the X focus back, may still be on its way behind the keys), where it takes its turn in the key
// road as the keys typed before and after it do (key_turns.h). While no window has the keyboard
// (the box that had it was answered by a key read before this one and has gone, the next window
// is not up yet) the key goes to the holder of the X focus (x_focus.h), and waits there for the
// window that takes the keyboard.
#include <functional>
#include <utility>

#include <QAbstractNativeEventFilter>

class QWindow;

namespace ks::qt {

class GoneWindowKeys final : public QAbstractNativeEventFilter {
 public:
  // `keyboard_window`: the window that has the program's keyboard (null: none); `holder`: the
  // program's holder of the X focus, which takes the key while none has.
  GoneWindowKeys(std::function<QWindow*()> keyboard_window, QWindow& holder)
      : keyboard_window_(std::move(keyboard_window)), holder_(holder) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  std::function<QWindow*()> keyboard_window_;
  QWindow& holder_;
};

}  // namespace ks::qt
