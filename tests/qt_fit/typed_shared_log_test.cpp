// An edit stored with Enter in the editor, typed through the Qt view's own widgets, while
// another program's line at the end of log.txt is unfinished: log.txt is not replaced under
// that line and no message box opens; the message label tells what is held, the next contact
// typed on at once goes into the entry line and is held too, and once the other program's line
// is whole both are written, every record of both programs once and whole, in either window.
#include <QLabel>
#include <gtest/gtest.h>

#include <string>

#include "logstore/log_file_format.h"
#include "logstore/log_held_writes.h"
#include "logstore/log_store.h"
#include "platform/io/file_identity.h"
#include "tests/instate_entry/infrm_fixture.h"
#include "tests/qt_fit/fit_bench.h"
#include "tests/qt_fit/typed_keys.h"
#include "tests/support/files.h"

namespace ks::testing {
namespace {

class TypedSharedLogEdit : public ::testing::TestWithParam<bool> {
 protected:
  TypedSharedLogEdit() : bench(1366, 768) { UseEntryStation(bench); }
  std::string Shown(const forms::Label& label) {
    bench.view().DrawPending();
    return dynamic_cast<QLabel*>(bench.view().WidgetOf(label))->text().toStdString();
  }

  FitBench bench;
  TypedKeys keys{bench};
};

TEST_P(TypedSharedLogEdit, AnEditAndTheNextContactWaitForTheOtherProgramsLineThenBothAreWritten) {
  const bool in_state = GetParam();
  MainWindow& main = OpenMainWindow(bench, keys, in_state, TwoContactLog(in_state));
  const std::filesystem::path log = bench.work() / "log.txt";
  const std::string others = FormatLogLine(InStateContact("W9OPN", in_state ? "OH" : "", "Erie"));
  const std::size_t cut = others.size() / 2;
  AppendBytes(log, others.substr(0, cut));
  const std::string before = ReadBytes(log);
  const std::uint64_t inode = io::IdentifyFile(log)->inode;
  const std::size_t boxes = bench.headless().dialogs().message_boxes.size();

  bench.headless().loop().ScriptModal(in_state ? "DEEditInfrm" : "DEEditOut", [&](forms::Form& editor) {
    keys.Key(editor, Qt::Key_Return, "\r");  // Enter in an editor box runs Done
  });
  EditNewestContact(bench, keys, main);
  keys.Queue(main, in_state ? "w1add 4 nh\r" : "w1add 4 y \r");
  keys.Settle();
  EXPECT_EQ(bench.headless().dialogs().message_boxes.size(), boxes) << "a message box opened";
  EXPECT_EQ(ReadBytes(log), before);
  EXPECT_EQ(io::IdentifyFile(log)->inode, inode) << "log.txt was replaced under the other program's line";
  const LogStore& store = bench.app().State<LogStore>();
  ASSERT_EQ(store.QSOCount, 3);
  EXPECT_EQ(store.Records[3].LogCall, "W1ADD");
  EXPECT_EQ(main.txtCall.Text(), "");
  EXPECT_NE(Shown(main.lblDialog).find("1 QSO in memory only!"), std::string::npos) << Shown(main.lblDialog);

  AppendBytes(log, others.substr(cut));
  bench.headless().Advance(kLogWatchBehindLineMs);
  keys.Settle();
  EXPECT_EQ(Shown(main.lblDialog).find("in memory only"), std::string::npos) << Shown(main.lblDialog);
  std::vector<std::string> calls;
  for (const LogRecord& r : ContactsInLogFile(bench)) calls.push_back(r.LogCall);
  EXPECT_EQ(calls, (std::vector<std::string>{"W1AAA", "K3XYZ", "W1ADD", "W9OPN"}));
}

INSTANTIATE_TEST_SUITE_P(BothWindows, TypedSharedLogEdit, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Infrm" : "Outfrm"); });

}  // namespace
}  // namespace ks::testing
