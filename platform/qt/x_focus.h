#pragma once
// When a window that has the X keyboard focus is hidden, the X server sends the keys struck
// until the window manager focuses another window to the root window, where no program gets
// them. So a window of ours that goes first hands the X focus to the window of ours that takes
// the keyboard after it: no key falls between the two.
#include <QWindow>
#include <qwindowdefs.h>

class QWidget;
struct xcb_connection_t;

namespace ks::qt {

// A window of the program that nobody sees (a pixel outside the screen, passed over by the
// window manager), up for the whole run on X: it holds the X keyboard focus while no window of
// the program is up to take the keyboard (between the start-up window and the main window, the
// one goes before the next is up), so that the keys struck meanwhile reach the program, which
// keeps them for the window that takes the keyboard next. No key is ever the holder's own.
class XFocusHolder final : public QWindow {
 public:
  XFocusHolder();
  static bool Is(const QWindow* window) { return dynamic_cast<const XFocusHolder*>(window) != nullptr; }
};

// Qt's connection to the X server on X's own platform; null on any other.
xcb_connection_t* XConnection();

// True when `id` is the native window of a window the program has now.
bool IsWindowOfProgram(WId id);

// Asks the X server for the keyboard focus for `to` (shown), in the same write to the server as
// the program's next request: SendXRequests sends it at once. Asked as a window of ours goes,
// it goes with that window's unmap, which Qt sends (and flushes) as it hides the window: the
// server then does the two in one turn of Qt's connection, no other client's request between
// them (unless that connection's time slice ends exactly there). A window manager that focuses
// a window as it maps it takes a fresh timestamp for that focus, later than a request sent on
// its own, and so could set the focus back on the going window between the request and the
// unmap (the program may be stopped there for a while); the unmap then drops the focus to
// nobody's, and a key struck meanwhile is lost. So make no request that waits for a reply
// (which sends what waits) between this and the hide. On X only; elsewhere nothing.
void RequestXFocus(QWidget& to);
void RequestXFocus(QWindow& to);

// Sends the X server the requests that wait in Qt's connection (on X only).
void SendXRequests();

// Whether the program may pass the keyboard on between its windows: on X, when the X server's
// focus is at a window of the program or at nobody's (it fell to the root as a window of ours
// went); elsewhere, when Qt knows that a window of the program has the keyboard. Qt learns of
// the X focus late when the program is short of processor time, and may think meanwhile that
// no window of its own has it.
bool KeyboardIsOurs();

// The shown window of the program that has the X keyboard focus now, else null (on X only).
QWindow* XFocusWindowOfOurs();

// Whether the X focus is where no window of the program that is shown gets the keys: at nobody,
// or at a window of ours that has been hidden (on X only).
bool XFocusLost();

}  // namespace ks::qt
