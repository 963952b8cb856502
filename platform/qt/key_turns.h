#pragma once
// The keyboard and the mouse are one stream for the whole program: each key and each click
// takes effect in the order it was struck, in the window that has the program's keyboard when
// its turn comes, however far the program lags behind the operator. The window system
// addresses each key to the window that had its keyboard when the key was struck, and that
// lags behind the program when the program is slow. KeyTurns is the program's window-system
// event handler: it sees each key and each mouse event as Qt is about to deliver it, in the
// order struck, and
// - a key press, while keys struck before it still wait in the program's key queue, goes
//   behind them; else it goes to the window that has the program's keyboard now (the modal
//   window over the addressed one, else the window of the active form), an open menu keeping
//   its own keys;
// - a mouse press on a window whose keys would wait goes behind them with the moves and the
//   release that follow it, and is delivered as it came when its turn comes; so does a move
//   of the pointer while a menu or list that has dropped down is open (it highlights the
//   item under the pointer).
// Qt keeps one such handler, the first installed: the program fails at once when its own
// cannot be installed.
#include <functional>
#include <memory>

class QKeyEvent;
class QWindow;

namespace ks::qt {

class KeyTurns {
 public:
  struct Roads {
    // The window that has the program's keyboard (the active form's, or the one that takes
    // the keyboard when the active one has just gone); null when there is none.
    std::function<QWindow*()> keyboard_window;
    // Queues a key press behind the keys that wait, and says whether it did (none waits).
    std::function<bool(QKeyEvent&)> take_key_behind_waiting;
    // Queues `deliver` (a mouse event for `window`) behind the keys that wait for that window,
    // and says whether it did. A press (or a move over an open menu) goes there when keys
    // would wait for the window; an event that follows one still waiting goes there whatever
    // waits (`follows`).
    std::function<bool(QWindow* window, bool follows, std::function<void()> deliver)> take_mouse_behind_waiting;
  };

  // Installs the handler; throws std::logic_error when Qt keeps another one.
  explicit KeyTurns(Roads roads);
  ~KeyTurns();
  KeyTurns(const KeyTurns&) = delete;
  KeyTurns& operator=(const KeyTurns&) = delete;

 private:
  class Handler;
  std::unique_ptr<Handler> handler_;
};

}  // namespace ks::qt
