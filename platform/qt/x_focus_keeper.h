#pragma once
// The window manager may leave the X keyboard focus where no key reaches the window that has
// the program's keyboard: at nobody (the root, or no window) as a window of ours goes, or on a
// window of ours that the program has already hidden (one shown and hidden before the manager
// had mapped it, which the manager then maps, focuses and unmaps). The keeper gives the X focus
// back to the window that has the program's keyboard as soon as the program hears of either,
// while the keyboard is the program's (x_focus.h).
#include <functional>

#include <QAbstractNativeEventFilter>

class QWidget;

namespace ks::qt {

class XFocusKeeper final : public QAbstractNativeEventFilter {
 public:
  // `keyboard_window` gives the window that should have the X focus now; null when none.
  explicit XFocusKeeper(std::function<QWidget*()> keyboard_window) : keyboard_window_(std::move(keyboard_window)) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  std::function<QWidget*()> keyboard_window_;
};

}  // namespace ks::qt
