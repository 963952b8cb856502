#include "platform/qt/outside_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include <QGuiApplication>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <QSocketNotifier>

#include "platform/forms/application.h"
#include "platform/io/line_release.h"
#include "platform/qt/event_loop.h"

namespace ks::qt {
namespace {

// A signal handler can reach nothing but process-wide state: the pipe it writes to, the
// signals counted, the first of them, and the one OutsideEnd the exit handler serves.
int signal_pipe[2] = {-1, -1};
std::atomic<int> signals_seen{0};
std::atomic<int> ending_signal{0};
std::atomic<OutsideEnd*> armed{nullptr};
QtMessageHandler previous_handler = nullptr;

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kSignalsBeforeForce = 3;

void OnEndSignal(int signal_number) {
  const int saved_errno = errno;
  io::ReleaseRegisteredLines();
  int none = 0;
  ending_signal.compare_exchange_strong(none, signal_number);
  if (signals_seen.fetch_add(1) + 1 >= kSignalsBeforeForce) {
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);  // delivered as the handler returns: the usual end
  }
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);  // a full pipe already says it
  errno = saved_errno;
}

// A fatal message ends the process by abort(), which runs no exit handler: the log is secured
// first, then the message goes its usual way.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) OutsideEnd::SecureAtExit();
  if (previous_handler != nullptr) previous_handler(type, context, text);
}

bool InstallOnce() {
  static bool installed = false;
  static std::once_flag once;
  std::call_once(once, [] {
    if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kEndSignals) {
      // A signal the program was started to ignore (nohup) stays ignored.
      struct sigaction previous {};
      ::sigaction(s, nullptr, &previous);
      if (previous.sa_handler != SIG_IGN) ::sigaction(s, &action, nullptr);
    }
    std::atexit(OutsideEnd::SecureAtExit);
    previous_handler = qInstallMessageHandler(OnMessage);
    installed = true;
  });
  return installed;
}

}  // namespace

OutsideEnd::OutsideEnd(forms::Application& app, QtEventLoop& loop, std::function<void()> secure)
    : app_(app), loop_(loop), secure_(std::move(secure)) {
  if (!InstallOnce()) return;
  notifier_ = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { OnSignal(); });
  // The session's end: what its manager asks to be saved is secured at once, and again as
  // the loop ends (a session manager's end quits it without closing the windows first).
#if QT_CONFIG(sessionmanager)
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, notifier_, [this](QSessionManager&) { Secure(); });
#endif
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, notifier_, [this] { Secure(); });
  armed.store(this);
}

OutsideEnd::~OutsideEnd() {
  OutsideEnd* self = this;
  armed.compare_exchange_strong(self, nullptr);
  delete notifier_;
}

int OutsideEnd::EndingSignal() { return ending_signal.load(); }

void OutsideEnd::OnSignal() {
  char drained[64];
  while (::read(signal_pipe[0], drained, sizeof drained) > 0) {
  }
  if (app_.Ended()) return;
  loop_.RunFromQt([this] {
    loop_.Dispatch([this] {
      Secure();
      app_.End();
    });
  });
}

void OutsideEnd::Secure() {
  if (securing_) return;
  securing_ = true;
  secure_();
  securing_ = false;
}

// exit() from within Qt (the display gone) or a fatal message: the program's objects are
// still alive on the main thread's stack, and the log is secured from them before the end.
void OutsideEnd::SecureAtExit() {
  if (OutsideEnd* self = armed.exchange(nullptr)) self->Secure();
}

}  // namespace ks::qt
