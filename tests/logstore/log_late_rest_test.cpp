// A program that writes each record of log.txt in two pieces, opening the file by its name for
// each record and writing the rest through the descriptor it opened: when the store put a new
// file in log.txt's place between the two pieces, the rest goes to the file replaced, and the
// program's next record, begun by name, lands right after the first piece in log.txt. The
// store's next look puts the rest between the two, so every record is whole and once; until
// then nothing after the first piece is read as a record, and nothing of the log's goes there.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "entry/log_tallies.h"
#include "logstore/log_file_format.h"
#include "logstore/log_held_writes.h"
#include "logstore/log_rescue.h"
#include "logstore/log_store.h"
#include "startup/notices.h"
#include "tests/logstore/other_programs.h"
#include "tests/logstore/unfinished_line_fixture.h"
#include "tests/support/small_disk.h"

namespace ks::testing {
namespace {

// How the rest comes through the file replaced: whole, or in two pieces (the writer's buffer
// filled again) with a look of the store's watch between them; the lines by name come after the
// rest, or, written by another program while the rest is under way, between its pieces.
struct RestPieces {
  std::size_t first = 0;  // the length of the first piece; 0: the rest whole
  bool names_between = false;
};

// How another program writes its lines by log.txt's name.
using ByName = std::function<void(const std::string&)>;

// A writer that opens log.txt by its name for a record and writes the whole record through
// that descriptor, even after the store put a new file in log.txt's place meanwhile.
class OpensForItsRecord {
 public:
  explicit OpensForItsRecord(std::filesystem::path log) : log_(std::move(log)) {}
  void Write(const std::string& bytes) {
    if (!writer_) writer_.emplace(log_, true);
    ASSERT_TRUE(writer_->Write(bytes));
  }

 private:
  std::filesystem::path log_;
  std::optional<OtherWriter> writer_;
};

class LogLateRest : public UnfinishedLineFixture {
 protected:
  // Another program's record that it writes after the one in two pieces.
  LogRecord Next(int n) const { return Contact("W9NX" + std::to_string(n), "Erie", 2); }
  std::string NextLine(int n) const { return FormatLogLine(Next(n)); }

  // The lines another program writes by log.txt's name after a line's start whose rest has not
  // come, and the rest of the last of them, written once the store has put that rest in place.
  struct LinesAfter {
    const char* what;
    std::string after;
    std::string finish;
    std::vector<LogRecord> records;
  };
  std::vector<LinesAfter> LinesAfterTheStart() const {
    return {
        {"the next record begun", NextLine(1).substr(0, 9), NextLine(1).substr(9), {Next(1)}},
        {"the next record whole", NextLine(1), "", {Next(1)}},
        {"one record whole and the next begun", NextLine(1) + NextLine(2).substr(0, 30), NextLine(2).substr(30),
         {Next(1), Next(2)}},
    };
  }

  // Another program's record in two pieces through one descriptor, with a new file put in place
  // of log.txt between them (`over`); then the next lines by name (`after`, through `by_name`,
  // log.txt opened anew for each write unless given).
  void RestThroughTheFileReplaced(const WholeWriteOverALine& over, const std::string& after,
                                  const RestPieces& pieces = {}, const ByName& by_name = {}) {
    const ByName write_after = by_name ? by_name : [this](const std::string& bytes) { AppendBytes(LogPath(), bytes); };
    const OtherWriter writer(LogPath(), true);
    ASSERT_TRUE(over.write(*this, [&] { ASSERT_TRUE(writer.Write(First())); }));
    ASSERT_TRUE(ReadLog().ends_with(First()));
    if (pieces.first > 0) {
      ASSERT_TRUE(writer.Write(Rest().substr(0, pieces.first)));
      if (pieces.names_between) write_after(after);
      Advance(kLogWatchMs);
    }
    ASSERT_TRUE(writer.Write(Rest().substr(pieces.first)));
    if (!pieces.names_between) write_after(after);
  }
};

// Every order of the writer's steps against the store's: the rest through the file replaced,
// whole or in two pieces, then the next record begun by name, written whole, or one whole and
// another begun (or another program's record begun between the rest's pieces); then the store's
// next look, whichever step makes it. A piece of the rest without its line end goes after the
// start at the end of log.txt, and waits while another line stands after the start.
TEST_F(LogLateRest, TheRestGoesRightAfterItsStartWhereverTheNextRecordBegan) {
  const std::size_t half = Rest().size() / 2;
  const struct {
    const char* what;
    std::string after;   // the lines by name
    std::string finish;  // ... and the rest of the last, once the store has looked
    std::vector<LogRecord> records;
    RestPieces pieces;
    bool through_its_descriptor = false;  // the rest of the last through the descriptor it was begun with
  } afters[] = {
      {"the rest whole, the next record begun", NextLine(1).substr(0, 9), NextLine(1).substr(9), {Next(1)}, {}},
      {"the rest whole, the next record whole", NextLine(1), "", {Next(1)}, {}},
      {"the rest whole, one record whole and the next begun", NextLine(1) + NextLine(2).substr(0, 30),
       NextLine(2).substr(30), {Next(1), Next(2)}, {}},
      {"the rest in two pieces, the next record begun", NextLine(1).substr(0, 9), NextLine(1).substr(9), {Next(1)},
       {half, false}},
      {"the rest in two pieces, another program's record begun between them", NextLine(1).substr(0, 9),
       NextLine(1).substr(9), {Next(1)}, {half, true}},
      {"the rest whole, the next record begun and finished through the descriptor it was begun with",
       NextLine(1).substr(0, 9), NextLine(1).substr(9), {Next(1)}, {}, true},
  };
  const LogRecord contact = Contact("K3FFF", "Forest");
  const struct {
    const char* what;
    std::function<void()> look;
    std::vector<LogRecord> logged;  // the operator's records it adds to the log
  } looks[] = {
      {"a contact", [&] { Log(contact); }, {contact}},
      {"the rig's band change", [this] { app().DispatchTimerTick([&] { ReloadLogKeepingMemory(app()); }); }, {}},
      {"the watch", [this] { Advance(kLogWatchMs); }, {}},
      {"File > Exit", [this] { EXPECT_TRUE(SecureLogBeforeEnd(app())); }, {}},
  };
  for (const WholeWriteOverALine& over : WholeWritesOverALine()) {
    for (const auto& after : afters) {
      for (const auto& look : looks) {
        SCOPED_TRACE(std::string(over.what) + "; " + after.what + "; then " + look.what);
        ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
        OpensForItsRecord next(LogPath());
        const ByName by_name = after.through_its_descriptor ? ByName([&](const std::string& bytes) { next.Write(bytes); })
                                                            : ByName([this](const std::string& bytes) { AppendBytes(LogPath(), bytes); });
        ASSERT_NO_FATAL_FAILURE(RestThroughTheFileReplaced(over, after.after, after.pieces, by_name));
        const std::vector<LogRecord> ours = InMemory();
        look.look();
        ASSERT_FALSE(app().Ended());
        EXPECT_TRUE(dialogs().message_boxes.empty());
        const std::string log = ReadLog();
        EXPECT_NE(log.find(record_ + after.after), std::string::npos) << log;
        by_name(after.finish);
        // A contact held behind the line begun is written now; a rest through a file replaced
        // waits for the watch's look.
        Advance(after.through_its_descriptor ? kLogWatchMs : kLogWatchBehindLineMs);
        ExpectOnceEachAndReloads(Plus(Plus(ours, look.logged), Plus({other_}, after.records)));
      }
    }
  }
}

// While a tool holds the lock the store writes nothing, so the rest waits in the file replaced:
// a reload meanwhile reads the log before the line that waits for it and keeps the rest of the
// file, without a word of a fault; a contact waits too. Once the tool lets go, the watch puts the
// rest in its place and writes the contact.
TEST_F(LogLateRest, WhileAToolHoldsTheLockTheLogBeforeTheLineAwaitingItsRestIsRead) {
  for (const LinesAfter& after : LinesAfterTheStart()) {
    for (const bool from_timer : {true, false}) {
      SCOPED_TRACE(std::string(after.what) + (from_timer ? ", the rig's band change" : ", the operator's mode change"));
      ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
      ASSERT_NO_FATAL_FAILURE(RestThroughTheFileReplaced(WholeWritesOverALine()[0], after.after));
      const std::vector<LogRecord> ours = InMemory();
      std::optional<ToolHoldingTheLock> holding(LogPath());
      ASSERT_TRUE(holding->Held());
      const auto reload = [&] { ReloadLogKeepingMemory(app()); };
      if (from_timer) {
        app().DispatchTimerTick(reload);
      } else {
        app().Dispatch(reload);
      }
      ASSERT_FALSE(app().Ended());
      EXPECT_TRUE(dialogs().message_boxes.empty());
      EXPECT_EQ(InMemory(), ours);
      EXPECT_EQ(LineNotice(), kLogLineNotice);
      EXPECT_FALSE(Log(next_));
      Advance(kLogWatchMs);
      EXPECT_EQ(ReadLog().find(record_), std::string::npos) << "written while the tool held the lock";
      holding.reset();
      Advance(kLogWatchMs);
      AppendBytes(LogPath(), after.finish);
      Advance(kLogWatchBehindLineMs);
      EXPECT_FALSE(store().FileBehind);
      EXPECT_EQ(LineNotice(), "");
      ExpectOnceEachAndReloads(Plus(ours, Plus({next_, other_}, after.records)));
    }
  }
}

// A record in two pieces through a descriptor kept over two writes of the whole log: the rest,
// after the next record begun by name, goes after its start through both files replaced.
TEST_F(LogLateRest, TheRestFindsItsStartThroughMoreThanOneFileReplaced) {
  ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
  const OtherWriter writer(LogPath(), true);
  ASSERT_TRUE(writer.Write(First()));
  EXPECT_FALSE(RewriteLogFile(app()));  // held behind the line ...
  Advance(kOthersLineAbandonMs + 2 * kLogWatchMs);  // ... and written when it is abandoned
  store().Records[1].LogCounty = "Berks";
  ASSERT_TRUE(RewriteLogFile(app()));  // an abandoned line holds nothing back
  ASSERT_TRUE(writer.Write(Rest()));
  AppendBytes(LogPath(), NextLine(1).substr(0, 9));
  RewriteLogFile(app());  // held behind the next record's line; its look puts the rest in place
  EXPECT_NE(ReadLog().find(record_ + NextLine(1).substr(0, 9)), std::string::npos) << ReadLog();
  AppendBytes(LogPath(), NextLine(1).substr(9));
  Advance(kLogWatchBehindLineMs);
  ExpectOnceEachAndReloads(OursAnd({other_, Next(1)}));
}

// A line's start that waits for its rest while other lines stand after it, abandoned (an edit
// held behind it is written once the line has not grown for a while): the whole log written
// then puts the records before the start, and the start keeps its place among the other
// programs' lines, so that a rest that comes later still goes right after it.
TEST_F(LogLateRest, AnAbandonedStartWithLinesAfterItStillTakesItsRest) {
  for (const LinesAfter& after : LinesAfterTheStart()) {
    SCOPED_TRACE(after.what);
    ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
    const OtherWriter writer(LogPath(), true);
    ASSERT_TRUE(WholeWritesOverALine()[0].write(*this, [&] { ASSERT_TRUE(writer.Write(First())); }));
    AppendBytes(LogPath(), after.after);
    store().Records[1].LogCounty = "Berks";
    EXPECT_FALSE(RewriteLogFile(app()));  // held behind the line ...
    Advance(kOthersLineAbandonMs + 2 * kLogWatchBehindLineMs);  // ... and written when it is abandoned
    ASSERT_FALSE(store().FileBehind);
    const std::vector<LogRecord> ours = InMemory();
    ASSERT_TRUE(writer.Write(Rest()));
    Advance(kLogWatchMs);
    EXPECT_NE(ReadLog().find(record_ + after.after), std::string::npos) << ReadLog();
    AppendBytes(LogPath(), after.finish);
    Advance(kLogWatchMs);
    ExpectOnceEachAndReloads(Plus(ours, Plus({other_}, after.records)));
  }
}

// Two programs behind on files the store replaced, in the same look: one (the oldest file)
// has a whole line and the start of another carried to the end of log.txt, after the line
// the other program began there; that other program's rest then goes in before them, and the
// first program's start moves on with it, so that its rest too finds it.
TEST_F(LogLateRest, AStartCarriedOverInTheSameLookMovesOnWithARestPutBeforeIt) {
  ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
  const OtherWriter oldest(LogPath(), true);
  ASSERT_TRUE(RewriteLogFile(app()));  // the oldest writer's file is replaced
  const OtherWriter writer(LogPath(), true);
  ASSERT_TRUE(WholeWritesOverALine()[0].write(*this, [&] { ASSERT_TRUE(writer.Write(First())); }));
  ASSERT_TRUE(writer.Write(Rest()));
  AppendBytes(LogPath(), NextLine(1));
  ASSERT_TRUE(oldest.Write(NextLine(2) + NextLine(3).substr(0, 20)));
  Advance(kLogWatchMs);
  EXPECT_NE(ReadLog().find(record_ + NextLine(1)), std::string::npos) << ReadLog();
  ASSERT_TRUE(oldest.Write(NextLine(3).substr(20)));
  Advance(kLogWatchMs);
  ExpectOnceEachAndReloads(OursAnd({other_, Next(1), Next(2), Next(3)}));
}

// At the end, the rest of the line log.txt ends with comes to a newer file replaced while a whole
// line waits behind that line in an older one: once the rest is in, the older file's line goes in
// too, before the contacts held behind the line are put after it.
TEST_F(LogLateRest, ALineFinishedAtTheEndLetsAnOlderFilesWaitingLineIn) {
  ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
  const OtherWriter oldest(LogPath(), true);
  ASSERT_TRUE(RewriteLogFile(app()));  // the oldest writer's file is replaced
  const OtherWriter writer(LogPath(), true);
  ASSERT_TRUE(WholeWritesOverALine()[3].write(*this, [&] { ASSERT_TRUE(writer.Write(First())); }));
  ASSERT_TRUE(oldest.Write(NextLine(1)));  // waits behind the unfinished line
  EXPECT_FALSE(Log(next_));                // held behind it
  AtMoment(LogStoreMoment::kEndWaits, [&] { ASSERT_TRUE(writer.Write(Rest())); });
  ASSERT_TRUE(SecureLogBeforeEnd(app()));
  ExpectOnceEachAndReloads(OursAnd({other_, Next(1)}));
}

// A whole line that another program writes through a descriptor of the file replaced is no
// rest of the line begun by name at the end of log.txt: it waits for that line to be whole
// (by name) and then goes after it.
TEST_F(LogLateRest, AWholeLineThroughAnOldDescriptorIsNoRestOfALineBegunByName) {
  ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
  const OtherWriter kept(LogPath(), true);
  ASSERT_TRUE(WholeWritesOverALine()[0].write(*this, [&] { AppendBytes(LogPath(), First()); }));
  ASSERT_TRUE(kept.Write(NextLine(1)));
  Advance(kLogWatchMs);
  EXPECT_TRUE(ReadLog().ends_with(First())) << ReadLog();
  AppendBytes(LogPath(), Rest());
  Advance(kLogWatchMs);
  ExpectOnceEachAndReloads(OursAnd({other_, Next(1)}));
}

// On a full disk the rest cannot be put in its place (log.txt is written anew for it): until
// it is, a contact is not put after the lines begun after the line's start, where it would
// stand between the start and its rest; it waits, and goes in once the disk has room.
TEST_F(LogLateRest, AContactWaitsWhileTheDiskIsTooFullToPutARestInItsPlace) {
  SmallDisk::Run(work(), 64 * 1024, [&] {
    ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
    ASSERT_NO_FATAL_FAILURE(RestThroughTheFileReplaced(WholeWritesOverALine()[0], NextLine(1)));
    const std::vector<LogRecord> ours = InMemory();
    SmallDisk::FillUp(work());  // the file's last page still takes a contact's line
    const std::string before = ReadLog();
    EXPECT_FALSE(Log(next_));
    EXPECT_EQ(ReadLog(), before);
    SmallDisk::MakeRoom(work());
    Advance(kLogWatchBehindLineMs);
    ExpectOnceEachAndReloads(Plus(ours, {next_, other_, Next(1)}));
  });
}

// A contact appended after a first piece that came in the moment between the store's look and
// its append joins that line; the whole log written at once makes both whole. When that write
// fails (a full disk), the contact's line is taken back out, so that the other program's line is
// whole once its rest comes; the contact waits in memory and is written with the next step.
TEST_F(LogLateRest, AContactAppendedIntoAnUnfinishedLineIsTakenBackWhenTheWholeWriteFails) {
  SmallDisk::Run(work(), 64 * 1024, [&] {
    ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
    AtMoment(LogStoreMoment::kBeforeAppend, [&] {
      AppendBytes(LogPath(), First());
      SmallDisk::FillUp(work());  // the file's last page still takes the contact's line
    });
    const std::string before = ReadLog();
    EXPECT_FALSE(Log(next_));
    EXPECT_EQ(ReadLog(), before + First()) << "the contact's line stands in the other program's";
    EXPECT_EQ(HeldNotice(), "1 QSO in memory only!");
    SmallDisk::MakeRoom(work());
    AppendBytes(LogPath(), Rest());
    ASSERT_TRUE(Log(Contact("K3FFF", "Forest")));
    ExpectOnceEachAndReloads(OursAnd({other_}));
  });
}

}  // namespace
}  // namespace ks::testing
