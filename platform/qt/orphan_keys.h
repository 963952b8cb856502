#pragma once
// Keys that the X server addressed to a window of the program that is gone by the time the
// program reads them (a menu's window, destroyed when the menu closes), which Qt would drop.
// This filter addresses each such key to the window that has the keyboard now (Qt's focus
// window, else the window of the program's active form: the end of the menu's grab, which
// gives the focus back, may still be on its way behind the keys), where it takes its turn in
// that window's key queue as the keys typed before and after it do. A mouse event addressed
// to such a window (the menu that had the pointer) goes to the program's window under the
// pointer now.
#include <functional>

#include <QAbstractNativeEventFilter>

class QWindow;

namespace ks::qt {

class OrphanKeys final : public QAbstractNativeEventFilter {
 public:
  explicit OrphanKeys(std::function<QWindow*()> active_form_window)
      : active_form_window_(std::move(active_form_window)) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  QWindow* KeyboardWindow() const;

  std::function<QWindow*()> active_form_window_;
};

}  // namespace ks::qt
