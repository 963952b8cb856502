#pragma once
// The keyboard is one stream for the whole program. The X server addresses each key to the
// window that had the keyboard when the key was struck, and that lags behind the program when
// the program is slow: the keys typed behind the key that opens a dialog still come addressed
// to the window beneath it (where Qt drops them, since the dialog blocks that window), and the
// keys typed behind the key that closes one come addressed to the dialog that has gone. This
// handler sees each key as Qt is about to deliver it, in the order struck, and sends it to the
// window that has the program's keyboard at that moment: the modal window over the addressed
// one, else the window of the program's active form. An open menu keeps its own keys. While
// keys typed before it still wait in the program's key queue, a key goes behind them instead,
// whatever window it would reach: a dialog that an earlier key opened takes it at its turn.
#include <functional>

#include <qpa/qwindowsysteminterface_p.h>

class QKeyEvent;
class QWindow;

namespace ks::qt {

class KeyTurns final : public QWindowSystemEventHandler {
 public:
  // `active_window` gives the window of the program's active form (or of the window that
  // takes the keyboard when the active one has just gone), null when there is none.
  // `take_behind_waiting` queues a key press behind the typed keys that wait, and says whether
  // it did (none waits: the key goes on as addressed).
  KeyTurns(std::function<QWindow*()> active_window, std::function<bool(QKeyEvent&)> take_behind_waiting);
  ~KeyTurns() override;
  KeyTurns(const KeyTurns&) = delete;
  KeyTurns& operator=(const KeyTurns&) = delete;

  bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override;
  // Where a key addressed to `addressed` goes now.
  QWindow* WindowForKey(QWindow* addressed) const;

 private:
  std::function<QWindow*()> active_window_;
  std::function<bool(QKeyEvent&)> take_behind_waiting_;
};

}  // namespace ks::qt
