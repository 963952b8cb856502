/*
 * Lets the user pick where a report is saved and writes it there, with the texts that say whether
 * it was written. AskSavePath shows the save dialog of the main window that the station state
 * calls for, starting in the data folder, and turns away the log file itself. WriteWholeFile
 * writes the bytes atomically. Both report a failure through ReportUnableToWrite, which beeps and
 * shows UnwrittenText's message.
 */
#include "reports/submission_file.h"

#include "logstore/log_store.h"
#include "mainwin/windows/Infrm.h"
#include "mainwin/windows/Outfrm.h"
#include "platform/forms/application.h"
#include "platform/io/files.h"
#include "startup/user_folders.h"
#include "station/station_settings.h"

namespace ks {

std::optional<std::filesystem::path> AskSavePath(forms::Application& app, const std::string& proposed_name,
                                                 const std::string& filter) {
  MainWindow* main = nullptr;
  // A nonzero OutOfState selects the Outfrm window and zero selects the Infrm one; if that window
  // is not loaded there is no dialog to show, so no path comes back.
  if (app.State<StationSettings>().OutOfState != 0) {
    main = app.IfLoaded<Outfrm>();
  } else {
    main = app.IfLoaded<Infrm>();
  }
  if (main == nullptr) return std::nullopt;
  const std::filesystem::path& data = app.State<Folders>().DataFolder;
  forms::CommonDialog& dialog = main->cdbFile;
  dialog.InitDir = data.string();
  dialog.FileName = (data / proposed_name).string();
  dialog.Filter = filter;
  dialog.Flags = forms::CommonDialog::kOverwritePrompt;
  // A cancelled dialog or an empty file name gives no path, and nothing is reported.
  if (!dialog.ShowSave() || dialog.FileName.empty()) return std::nullopt;
  const std::filesystem::path chosen(dialog.FileName);
  // Choosing the log file itself is refused before anything is written: the message is shown and
  // no path comes back.
  if (IsTheLogFile(app, chosen)) {
    ReportUnableToWrite(app, UnwrittenText(chosen, kIsTheLogReason));
    return std::nullopt;
  }
  return chosen;
}

void ReportUnableToWrite(forms::Application& app, const std::string& reason) {
  app.Beep();
  app.MsgBox(reason, 0, kUnableToWriteTitle);
}

bool WriteWholeFile(forms::Application& app, const std::filesystem::path& path, const std::string& bytes) {
  const io::FileResult result = io::WriteFileAtomic(path, bytes);
  if (result.ok()) return true;
  ReportUnableToWrite(app, UnwrittenText(path, result.error));
  return false;
}

std::string UnwrittenText(const std::filesystem::path& path, const std::string& reason) {
  return "The file could not be written:\r\n\r\n" + path.string() + "\r\n\r\n" + reason + ".";
}

std::string WrittenText(const std::filesystem::path& path, const std::string& advice) {
  std::string text = "The file was successfully written to the directory:\r\n\r\n" + path.string() + ".";
  if (!advice.empty()) text += "\r\n\r\n" + advice;
  return text;
}

}  // namespace ks
