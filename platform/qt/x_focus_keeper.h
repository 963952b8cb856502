#pragma once
// The window manager may leave the X keyboard focus where no key reaches the window that has
// the program's keyboard: at nobody (the root, or no window) as a window of ours goes, or on a
// window of ours that the program has already hidden (one shown and hidden before the manager
// had mapped it, which the manager then maps, focuses and unmaps). The keeper gives the X focus
// back to the window that has the program's keyboard as soon as the program hears of either,
// while the keyboard is the program's (x_focus.h).
//
// Qt, for its part, takes a window of its own as active only from the focus-in event that the
// X server sends as the focus comes to it. It takes none for a window that a modal window blocks
// at that moment, and after a focus-out that no focus-in follows soon it takes no window as
// active. When the X focus then stays at a window of ours (the modal window went before the
// manager had focused it, or the manager gave the focus back to the window that had it), no
// further event comes, and Qt holds that no window of the program is active. So whenever the
// program is about to wait with no shown window active in Qt, the keeper tells Qt where the X
// focus is; once it has asked, it asks again only after the X focus or Qt's active window has
// changed (while the operator works in another application, Qt has no active window at any
// wait).
#include <functional>

#include <QAbstractNativeEventFilter>
#include <QMetaObject>
#include <QWindow>

#include "platform/qt/x_focus.h"

class QWidget;

namespace ks::qt {

class XFocusKeeper final : public QAbstractNativeEventFilter {
 public:
  // `keyboard_window` gives the window that should have the X focus now; null when none.
  // `x_focus_window_of_ours` asks the X server where the focus is (x_focus.h).
  explicit XFocusKeeper(std::function<QWidget*()> keyboard_window,
                        std::function<QWindow*()> x_focus_window_of_ours = XFocusWindowOfOurs);
  ~XFocusKeeper() override;
  XFocusKeeper(const XFocusKeeper&) = delete;
  XFocusKeeper& operator=(const XFocusKeeper&) = delete;
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  void ActivateWhereXFocusIs();

  std::function<QWidget*()> keyboard_window_;
  std::function<QWindow*()> x_focus_window_of_ours_;
  QMetaObject::Connection before_wait_;
  QMetaObject::Connection focus_changed_;
  // The X server has said where the focus is since the X focus or Qt's active window last
  // changed: no window of ours to activate, or the one Qt was told of (told once, not at every
  // wait, when Qt does not take it).
  bool answered_ = false;
};

}  // namespace ks::qt
