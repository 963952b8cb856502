#pragma once
// Keys that the X server addressed to a window of the program that is gone by the time the
// program reads them. An open menu holds the keyboard, so every key typed while it is open is
// addressed to the menu's own window, and Qt destroys that window when the menu closes; a
// program short of processor time reads the keys typed behind the one that chose an item only
// after it has closed the menu, and Qt drops a key whose window it no longer knows. This filter
// addresses each such key to the window that has the keyboard now (Qt's focus window, else the
// window of the program's active form: the grab's end, which gives the focus back, may still
// be on its way behind the keys), where it takes its turn in that window's key queue as the
// keys typed before and after it do.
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
