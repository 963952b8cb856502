// The radio moves to another band, and the main window writes QSOpref.txt and reads log.txt
// again from the poll's timer. A file that fails then is told in a notice after the message
// label's message, never in a message box (it would take the keys being typed into the call
// box): the band follows the radio, the log in memory stays whole, the program goes on, and
// the notice goes with the next band change once the file is mended.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "logstore/log_store.h"
#include "tests/rig/rig_fixture.h"

namespace ks::testing {
namespace {

namespace fs = std::filesystem;

TEST(PollFileFailures, AFileThatFailsWhenTheRadioMovesIsToldInANotice) {
  const auto log = [](RigBench& b) { return b.dir() / "log.txt"; };
  const std::string unreadable = "K3XYZ,\"Adams\"\r\n";  // a line added in place, by another program
  const struct {
    const char* name;
    std::function<void(RigBench&)> spoil;
    std::function<void(RigBench&)> mend;
    const char* notice;
    // The notice stays after the mend: a log.txt written again from memory is told until a
    // new log is started.
    bool stands;
  } cases[] = {
      {"QSOpref.txt cannot be written", [](RigBench& b) { fs::create_directory(b.dir() / "QSOpref.txt"); },
       [](RigBench& b) { fs::remove(b.dir() / "QSOpref.txt"); }, "QSOpref.txt not saved!", false},
      // Gone under the program: the log in memory is written in its place, not read.
      {"log.txt gone", [&](RigBench& b) { fs::remove(log(b)); }, [](RigBench&) {}, "log.txt changed: rewritten",
       true},
      {"log.txt with a line that cannot be read",
       [&](RigBench& b) { AppendBytes(log(b), unreadable); },
       [&](RigBench& b) { fs::resize_file(log(b), fs::file_size(log(b)) - unreadable.size()); },
       "log.txt could not be read!", false},
  };
  for (const auto& c : cases) {
    RigBench bench;
    bench.WriteRigSettings("Kenwood", "FA;", "MD;");
    bench.radio.hertz = 14025000;
    bench.OpenAndAnswer();
    MainWindow& window = bench.Open();
    ASSERT_EQ(bench.settings().CurrentBand, "20") << c.name;
    const std::size_t boxes = bench.dialogs().message_boxes.size();  // the load's question

    c.spoil(bench);
    bench.radio.hertz = 7040000;  // taken when read twice
    bench.PollCycle();
    bench.PollCycle();
    EXPECT_EQ(bench.settings().CurrentBand, "40") << c.name;
    EXPECT_EQ(bench.dialogs().message_boxes.size(), boxes) << c.name << ": a message box opened from the poll";
    EXPECT_NE(window.lblDialog.Caption().find(c.notice), std::string::npos) << c.name << ": "
                                                                          << window.lblDialog.Caption();
    EXPECT_EQ(bench.app().State<LogStore>().QSOCount, 3) << c.name;
    EXPECT_EQ(bench.app().State<LogStore>().Records[3].LogCall, "K3XYZ") << c.name << ": the log in memory changed";
    EXPECT_FALSE(bench.app().Ended()) << c.name;

    c.mend(bench);
    bench.radio.hertz = 14025000;
    bench.PollCycle();
    bench.PollCycle();
    EXPECT_EQ(bench.settings().CurrentBand, "20") << c.name;
    EXPECT_EQ(window.lblDialog.Caption().find(c.notice) != std::string::npos, c.stands)
        << c.name << ": " << window.lblDialog.Caption();
    EXPECT_EQ(bench.app().State<LogStore>().Records[3].LogCall, "K3XYZ") << c.name;
    EXPECT_EQ(ReadBytes(log(bench)).find("Adams"), std::string::npos) << c.name << ": log.txt lacks the log";
    EXPECT_EQ(bench.dialogs().message_boxes.size(), boxes) << c.name;
    EXPECT_EQ(bench.app().State<LogStore>().QSOCount, 3) << c.name;
  }
}

}  // namespace
}  // namespace ks::testing
