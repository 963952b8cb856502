// The real program shares log.txt with another program that appends records to it and takes
// no lock: a record appended before a contact stays through an edit and a delete; records
// appended every 20-60 ms while a 20,000-contact log is rewritten five times are all kept; a
// record written in two pieces around a contact stays whole, and log.txt reads as a log. The
// verdicts look at the records in log.txt, never at how long anything took.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "logstore/log_file_format.h"
#include "tests/program_end/real_program.h"

namespace ks::testing {
namespace {

LogRecord OtherRecord(const std::string& call) {
  LogRecord r;
  r.LogCall = call;
  r.LogCounty = "Erie";
  r.LogSerialSent = "1";
  r.LogDate = "2026/10/10";
  r.LogTime = "16:05:33";
  r.LogSerialReceived = "12";
  r.LogMode = "CW";
  r.LogBand = "20";
  r.LogPoints = 2;
  return r;
}

// Another program's append of `bytes` to log.txt: opened by its name, no lock taken.
void OtherAppends(const fs::path& log, const std::string& bytes) {
  const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// How many times each call of `calls` stands in log.txt, which must read as a log.
std::vector<int> Counts(const fs::path& log, const std::vector<std::string>& calls) {
  std::vector<LogRecord> records(1);
  const std::string bytes = ReadIfThere(log);
  const LogParseResult read = ParseLogText(bytes, records);
  EXPECT_TRUE(read.ok) << "line " << read.line << ": " << read.reason;
  std::vector<int> counts;
  for (const std::string& call : calls) {
    counts.push_back(static_cast<int>(std::count_if(records.begin() + 1, records.begin() + 1 + read.count,
                                                    [&](const LogRecord& r) { return r.LogCall == call; })));
  }
  return counts;
}

class SharedLog : public RealProgramTest {
 protected:
  void SetUp() override {
    RealProgramTest::SetUp();
    if (IsSkipped()) return;
    // A log of 20,000 contacts.
    std::string log;
    for (int i = 0; i < 20000; ++i) {
      LogRecord r = OtherRecord(std::string("K").append(std::to_string(i % 10)).append("L").append(std::to_string(i)));
      r.LogMode = "PH";
      r.LogPoints = 1;
      log += FormatLogLine(r);
    }
    WriteBytes(Log(), log);
  }
  // The program started on the log, its main window showing, on a display of its own.
  Program& Start() {
    display_ = std::make_unique<Display>();
    EXPECT_FALSE(display_->name().empty()) << "Xvfb told no display";
    program_ = std::make_unique<Program>(home.path(), work.path(), display_->name());
    Program& program = *program_;
    EXPECT_TRUE(program.OpenMainWindow()) << program.Trace() << program.Told();
    return program;
  }
  // The contact typed, and on the disk.
  void Contact(Program& program, const std::string& call) {
    ASSERT_TRUE(program.TypeContact(call, "5"));
    ASSERT_TRUE(Spawned::Until([&] { return ReadIfThere(Log()).find("\"" + UpperCase(call) + "\"") != std::string::npos; },
                               seconds(60)))
        << call << " never reached log.txt";
  }
  // The second row of the recent contacts edited and Done pressed unchanged: a whole rewrite.
  void EditUnchanged(Program& program, int times) {
    ASSERT_TRUE(program.PressRowButton(2, 1));
    ASSERT_TRUE(program.WaitForTraced("DEEditOut", times)) << program.Trace();
    ASSERT_TRUE(program.Keys("Edit Contact Entry", {"Return"}));
    ASSERT_TRUE(program.WaitForGone("Edit Contact Entry")) << program.Trace() << program.Told();
  }
  static std::string UpperCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
  }
  // Ends the program as a logout does and waits for it.
  static void Terminate(Program& program) {
    program.process().Signal(SIGTERM);
    ASSERT_TRUE(program.process().Wait(seconds(60))) << "the program did not end";
  }

  std::unique_ptr<Display> display_;
  std::unique_ptr<Program> program_;
};

TEST_F(SharedLog, ARecordAppendedBeforeAContactStaysThroughAnEditAndADelete) {
  Program& program = Start();
  if (HasFailure()) return;
  OtherAppends(Log(), FormatLogLine(OtherRecord("W9OTH")));
  Contact(program, "w1abc");
  Contact(program, "n2def");
  EditUnchanged(program, 1);
  // The edit's reload read the record added into the log, as its newest row: N2DEF is the
  // second row now.
  ASSERT_TRUE(program.PressRowButton(2, 2));
  ASSERT_TRUE(program.WaitForTraced("MsgBox Are you sure?")) << program.Trace();
  ASSERT_TRUE(program.Answer("Are you sure"));
  ASSERT_TRUE(Spawned::Until([&] { return ReadIfThere(Log()).find("\"N2DEF\"") == std::string::npos; }, seconds(60)))
      << program.Trace() << program.Told() << ReadIfThere(Log()).substr(ReadIfThere(Log()).size() - 500);
  EXPECT_EQ(Counts(Log(), {"W9OTH", "W1ABC", "N2DEF"}), (std::vector<int>{1, 1, 0}));
  Terminate(program);
  EXPECT_EQ(Counts(Log(), {"W9OTH", "W1ABC", "N2DEF"}), (std::vector<int>{1, 1, 0}));
}

TEST_F(SharedLog, RecordsAppendedWhileTheLogIsRewrittenAreAllKept) {
  Program& program = Start();
  if (HasFailure()) return;
  Contact(program, "w1abc");
  Contact(program, "n2def");
  std::atomic<bool> stop{false};
  std::vector<std::string> written;
  std::thread other([&] {
    std::mt19937 random(55);
    std::uniform_int_distribution<int> pause_ms(20, 60);
    for (int n = 1; !stop; ++n) {
      const std::string call = "W9R" + std::to_string(n);
      OtherAppends(Log(), FormatLogLine(OtherRecord(call)));
      written.push_back(call);
      ::usleep(static_cast<useconds_t>(pause_ms(random) * 1000));
    }
  });
  for (int rewrite = 1; rewrite <= 5; ++rewrite) EditUnchanged(program, rewrite);
  stop = true;
  other.join();
  // The store takes in what went to a file it had replaced at its next look: a contact.
  Contact(program, "k4ghi");
  Terminate(program);
  ASSERT_FALSE(written.empty());
  const std::vector<int> counts = Counts(Log(), written);
  for (std::size_t i = 0; i < written.size(); ++i) EXPECT_EQ(counts[i], 1) << written[i];
  EXPECT_EQ(Counts(Log(), {"W1ABC", "N2DEF", "K4GHI"}), (std::vector<int>{1, 1, 1}));
}

TEST_F(SharedLog, ARecordWrittenInTwoPiecesAroundAContactStaysWhole) {
  Program& program = Start();
  if (HasFailure()) return;
  const std::string record = FormatLogLine(OtherRecord("W9S0008"));
  const std::size_t cut = record.find("Erie");
  OtherAppends(Log(), record.substr(0, cut));
  ASSERT_TRUE(program.TypeContact("w1abc", "7"));
  // Once the contact editor shows the newest contact, that contact was taken; it waits for the
  // other program's line, which stays as it was.
  ASSERT_TRUE(program.PressRowButton(1, 1));
  ASSERT_TRUE(program.WaitForTraced("DEEditOut")) << program.Trace();
  EXPECT_TRUE(ReadIfThere(Log()).ends_with(record.substr(0, cut))) << "the contact went into the other program's line";
  OtherAppends(Log(), record.substr(cut));
  // Done, unchanged: the whole log is written, the contact with it.
  ASSERT_TRUE(program.Keys("Edit Contact Entry", {"Return"}));
  ASSERT_TRUE(program.WaitForGone("Edit Contact Entry"));
  Contact(program, "n2def");
  EXPECT_EQ(Counts(Log(), {"W9S0008", "W1ABC", "N2DEF"}), (std::vector<int>{1, 1, 1}));
  Terminate(program);
  EXPECT_EQ(Counts(Log(), {"W9S0008", "W1ABC", "N2DEF"}), (std::vector<int>{1, 1, 1}));
}

}  // namespace
}  // namespace ks::testing
