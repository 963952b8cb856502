#pragma once
// When a window that has the X keyboard focus is hidden, the X server sends the keys struck
// until the window manager focuses another window to the root window, where no program gets
// them. So a window of ours that goes first hands the X focus to the window of ours that takes
// the keyboard after it: no key falls between the two.
#include <qwindowdefs.h>

#include <QWidget>

class QWidget;
class QWindow;
struct xcb_connection_t;

namespace ks::qt {

// Qt's connection to the X server on X's own platform; null on any other.
xcb_connection_t* XConnection();

// True when `id` is the native window of a window the program has now.
bool IsWindowOfProgram(WId id);

// Gives the X keyboard focus to `to` now (on X only; elsewhere, or when `to` is not shown,
// nothing).
void GiveXFocus(QWidget& to);

// Whether the program may pass the keyboard on between its windows: on X, when the X server's
// focus is at a window of the program or at nobody's (it fell to the root as a window of ours
// went); elsewhere, when Qt knows that a window of the program has the keyboard. Qt learns of
// the X focus late when the program is short of processor time, and may think meanwhile that
// no window of its own has it.
bool KeyboardIsOurs();

// The shown window of the program that has the X keyboard focus now, else null (on X only).
QWindow* XFocusWindowOfOurs();

// While one lives, the X server serves no other client than Qt's connection (the server is
// grabbed), so that the X focus the program hands on as a window of ours goes is where that
// window's unmap finds it: the window manager, focusing late a window it mapped, could
// otherwise set the focus back to the going window in between, and the unmap then drops it to
// nobody. Live only around the hand-over and the hide, making no request that waits for
// another client meanwhile. On X only; elsewhere nothing.
class XServerHeld {
 public:
  XServerHeld();
  ~XServerHeld();
  XServerHeld(const XServerHeld&) = delete;
  XServerHeld& operator=(const XServerHeld&) = delete;

 private:
  xcb_connection_t* connection_ = nullptr;
};

// A dialog of Qt's whose hide is one step with the X server held: the window it blocked, which
// takes the keyboard back as the hide unblocks it, takes the X focus back in that step too.
// Only for dialogs that Qt draws itself: a file or colour box may be the desktop's own, drawn
// on another connection to the X server, which would wait for the server while it is held.
template <class Dialog>
class XHeldHideDialog : public Dialog {
 public:
  using Dialog::Dialog;
  void setVisible(bool visible) override {
    if (visible) {
      Dialog::setVisible(true);
      return;
    }
    XServerHeld held;
    Dialog::setVisible(false);
  }
};

// Whether the X focus is where no window of the program that is shown gets the keys: at nobody,
// or at a window of ours that has been hidden (on X only).
bool XFocusLost();

}  // namespace ks::qt
