#pragma once
// For the tests that type into the real program: each time the program is about to wait for
// the window system, it writes to a file how many keys it has received from the window system
// (presses), how many typed keys still wait in its key queue (those for a window to come too),
// and whether the window that should have the keyboard (the modal window on top, else the active
// form's window, or an open menu) has it. A typist that waits for "every key taken, none
// waiting, keyboard where it belongs" after each key types as slowly as a careful operator,
// whatever the machine's load.
//
// The file is written whole (to a temporary name, then renamed) and only when its text changes:
//   keys <presses>\nwaiting <keys>\nsettled <0|1>\nwindow <name of the active form>\n
//   control <name of the control that has the focus in it>\nmodal <title of the modal window on top>\n
// and, once the main window is loaded, what it shows of the log: its message label (the
// notices with it) and its recent contacts, their count and the first few rows (the text and
// sub-items of each, "|" between them):
//   message <caption>\nrows <count>\nrow1 <text|sub 1|...>\n...
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <filesystem>
#include <string>

namespace ks::forms {
class Application;
}

namespace ks::qt {

class QtView;

class IdleReport final : public QObject, public QAbstractNativeEventFilter {
 public:
  // Installs the report into the running QApplication; it reports until destroyed.
  IdleReport(forms::Application& app, QtView& view, std::string file);
  ~IdleReport() override;
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  void Write();
  std::string Text() const;
  std::string MainWindowText() const;
  static constexpr int kRowsReported = 8;

  forms::Application& app_;
  QtView& view_;
  std::filesystem::path file_;
  std::string written_;
  long keys_ = 0;
};

}  // namespace ks::qt
