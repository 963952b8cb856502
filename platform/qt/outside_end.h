#pragma once
// The ends of the program that come from outside it and ask no one: SIGTERM (a logout, a
// shutdown), SIGHUP (the terminal gone), SIGINT (Ctrl+C), the session manager's end, and the
// display gone (Qt ends the process with exit() when its connection to the display breaks).
// Each runs `secure` once, on the main thread, before the program ends; `secure` must open no
// window and touch no widget, since the display may be gone.
//
// A signal is noticed through a pipe that Qt's loop watches, so it is taken in whatever loop
// runs (a modal window's, a DoEvents): the keying lines are released at once in the handler
// (line_release.h), `secure` runs as an event of its own and the program ends as by End.
// Signals that come while it runs change nothing; a third one ends the program at once, the
// usual way, for a program that no longer answers.
#include <functional>

class QSocketNotifier;

namespace ks::forms {
class Application;
}

namespace ks::qt {

class QtEventLoop;

class OutsideEnd {
 public:
  OutsideEnd(forms::Application& app, QtEventLoop& loop, std::function<void()> secure);
  ~OutsideEnd();
  OutsideEnd(const OutsideEnd&) = delete;
  OutsideEnd& operator=(const OutsideEnd&) = delete;

  // The signal that ended the program, 0 when none did.
  static int EndingSignal();
  // What the exit handler and the fatal message's handler do: `secure` of the OutsideEnd that
  // lives, if one does, at most once.
  static void SecureAtExit();

 private:
  void OnSignal();
  void Secure();

  forms::Application& app_;
  QtEventLoop& loop_;
  std::function<void()> secure_;
  QSocketNotifier* notifier_ = nullptr;
  bool securing_ = false;
};

}  // namespace ks::qt
