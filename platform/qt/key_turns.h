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
// - a mouse press, or a move of the pointer with no button held, on a window whose keys would
//   wait goes behind them with the mouse events that follow it, and is delivered as it came
//   when its turn comes;
// - a mouse event whose window has gone by the time it is delivered (a menu's, which held the
//   mouse while it was open) goes to the program's window at its spot on the screen;
// - the program is not made inactive while the window system gives the keyboard to a shown
//   window of its own: Qt takes it for inactive when no focus-in comes within a moment of a
//   focus-out, or of the destruction of a window Qt held to have the keyboard, though the
//   keyboard may never have left the program, and going inactive closes the menu that keys
//   typed meanwhile opened (the keys behind them would go to the window instead);
// - the repeats of a message key held down are dropped: it counts once (held_keys.h).
// Qt keeps one such handler, the first installed: the program fails at once when its own
// cannot be installed.
#include <functional>
#include <memory>

class QKeyEvent;
class QWindow;

namespace ks::qt {

class KeyTurns {
 public:
  // What the handler asks of the rest of the program, and hands to it.
  struct Program {
    // The window that has the program's keyboard (the active form's, or the one that takes
    // the keyboard when the active one has just gone); null when there is none.
    std::function<QWindow*()> keyboard_window;
    // Queues a key press behind the keys that wait, and says whether it did (none waits).
    std::function<bool(QKeyEvent&)> take_key_behind_waiting;
    // Queues `deliver` (a mouse event for `window`) behind the keys that wait for that window,
    // and says whether it did. A press goes there when keys would wait for the window; an
    // event that follows a press still waiting goes there whatever waits (`follows`).
    std::function<bool(QWindow* window, bool follows, std::function<void()> deliver)> take_mouse_behind_waiting;
    // The shown window of the program that the window system gives the keyboard to now; null
    // when it gives it to none of them, or cannot tell.
    std::function<QWindow*()> window_system_keyboard_window;
    // Queues a key press that came while no window of the program takes keys, for the window
    // that takes the keyboard next, and says whether it did.
    std::function<bool(QKeyEvent&)> take_key_for_window_to_come;
    // Whether the X server sends a held key's repeats without releases between them
    // (x_key_repeat.h).
    bool repeats_without_releases = false;
  };

  // Installs the handler; throws std::logic_error when Qt keeps another one.
  explicit KeyTurns(Program program);
  ~KeyTurns();
  KeyTurns(const KeyTurns&) = delete;
  KeyTurns& operator=(const KeyTurns&) = delete;

 private:
  class Handler;
  std::unique_ptr<Handler> handler_;
};

}  // namespace ks::qt
