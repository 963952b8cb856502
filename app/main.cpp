// Keystone: builds the program on the Qt view and starts it with the start-up window.
//
// The working folder is the current directory at start. Files the program ships with are
// looked up there first, then in the data folder this executable was built from
// (KEYSTONE_DATA_DIR).
//
// A second copy started in a working folder where one runs tells the operator so and ends.
//
// An end from outside (SIGTERM, SIGHUP, SIGINT, the session's end, the display gone) first
// puts a log that log.txt lacks part of on the disk, and the operating time of an operator
// logged on, as File > Exit does but without a window; what became of the log is written to
// the standard error. A copy that never loaded a log tells nothing of one. A signal that
// ended the program is raised again at the very end, so that whoever sent it sees it did.
//
// KEYSTONE_TRACE_FORMS=<file>: when set, the name of each window shown and the kind and
// title of each message or input box are appended to <file>, one a line. It changes
// nothing else; the process tests use it to see how far the start-up came.
//
// KEYSTONE_IDLE_REPORT=<file>: when set, whenever the program is about to wait for the window
// system it writes to <file> how many keys it has received and whether any still wait (see
// platform/qt/idle_report.h); the typing tests wait on it between keys typed slowly.
#include <clocale>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>

#include "logstore/program_end.h"
#include "platform/io/clock.h"
#include "platform/io/environment.h"
#include "platform/io/settings_store.h"
#include "platform/qt/idle_report.h"
#include "platform/qt/outside_end.h"
#include "platform/qt/runtime.h"
#include "platform/qt/view.h"
#include "startup/one_copy.h"
#include "startup/windows/frmSplash.h"
#include "startup/windows/supplied_files.h"

namespace {

// The log secured as the program ends, and the operating time at an end from outside
// (logstore/program_end.h); what became of the log goes to the standard error when there is
// something to tell.
void SecureAtEnd(ks::forms::Application& app) {
  const std::optional<std::string> line = ks::SecureAtProgramEnd(app, ks::qt::OutsideEnd::EndingSignal() != 0);
  if (!line) return;
  std::fprintf(stderr, "keystone: %s\n", line->c_str());
  std::fflush(stderr);
}

int RunProgram(int argc, char** argv) {
  QApplication qt_app(argc, argv);
  // Qt takes the operator's locale for the C library too; numbers in the program's files are
  // written and read with a decimal point whatever it is. (The score panel reads the
  // operator's separators from the environment on its own.)
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("Keystone");
  QApplication::setStyle("Fusion");

  auto environment = std::make_unique<ks::io::SystemEnvironment>();
  auto settings = std::make_unique<ks::io::IniSettingsStore>(ks::io::IniSettingsStore::DefaultFolder(*environment));
  const std::string trace = environment->GetOrEmpty("KEYSTONE_TRACE_FORMS");
  const std::string idle_report = environment->GetOrEmpty("KEYSTONE_IDLE_REPORT");
  ks::qt::QtRuntime runtime(std::make_unique<ks::io::SystemClock>(), std::move(environment), std::move(settings));
  runtime.view().SetTraceFile(trace);
  ks::forms::Application& app = runtime.app();
  std::optional<ks::qt::IdleReport> idle;
  if (!idle_report.empty()) idle.emplace(app, runtime.view(), idle_report);
  const ks::qt::OutsideEnd outside_end(app, runtime.loop(), [&app] { SecureAtEnd(app); });
  app.State<ks::SuppliedFiles>().Folder = KEYSTONE_DATA_DIR;
  // Before any window opens or any file is read: one copy to a working folder, for the run.
  const std::optional<ks::io::FolderLock> working_folder = ks::ClaimWorkingFolder(app);
  if (!working_folder) return 1;
  return runtime.Run([&app] { app.Get<ks::frmSplash>(); });
}

}  // namespace

int main(int argc, char** argv) {
  const int status = RunProgram(argc, argv);
  if (const int signal_number = ks::qt::OutsideEnd::EndingSignal(); signal_number != 0) {
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
  }
  return status;
}
