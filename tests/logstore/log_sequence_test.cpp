// Random sequences of the operator's steps (a contact, an edit, a delete, a band or mode
// reload, a new log, an archive restored, a write refused by a full disk, each end, time passing) interleaved with other
// programs' writes of log.txt that take no lock (a record appended whole, or in pieces, the
// rest perhaps in more than one, much later or only once the program has started again, by name
// or through a descriptor it keeps open, to a file the store may have replaced meanwhile, its
// next record begun by name before the store has looked; in the moments
// between the store's own steps; the file changed in place, replaced, cut or moved away) and
// with a tool that holds the file's lock for a while. After every step the log is checked
// against a model: every record of either side is in log.txt exactly once and whole (or held
// in memory and told, or in a copy of the file another program changed), log.txt's whole lines
// read as records and its last line is the other program's unfinished one or none, the log in
// memory is the operator's, and once time has passed with the way free nothing stays held.
//
// A failing sequence is shrunk to the shortest that fails and printed with its seed. The test
// command runs kBoundedSequences; KEYSTONE_LOG_SEQUENCES=N runs N (scripts/soak-log.sh), and
// RC_PARAMS="seed=S" runs again from the seed a failure printed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "entry/log_tallies.h"
#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_file_lock.h"
#include "logstore/log_held_writes.h"
#include "logstore/log_replaced_files.h"
#include "logstore/log_rescue.h"
#include "logstore/log_store.h"
#include "platform/forms/headless.h"
#include "startup/notices.h"
#include "startup/user_folders.h"
#include "tests/logstore/log_fixture.h"
#include "tests/logstore/other_programs.h"
#include "tests/support/small_disk.h"

namespace ks::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kBoundedSequences = 300;
// The small disk every sequence runs on: a tmpfs, where flushing costs nothing and a full
// disk is a file away.
constexpr std::size_t kDiskBytes = std::size_t{8} << 20;

fs::path& DiskRoot() {
  static fs::path root;
  return root;
}

std::vector<LogRecord> Parse(const std::string& bytes, bool& ok, std::string& reason) {
  std::vector<LogRecord> records(1);
  const LogParseResult read = ParseLogText(bytes, records);
  ok = read.ok;
  reason = "line " + std::to_string(read.line) + ": " + read.reason;
  return {records.begin() + 1, records.begin() + 1 + read.count};
}

std::string ReadIfThere(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec) ? ReadBytes(file) : std::string();
}

// Another program's record that it writes in pieces; what it has written is at the end of
// log.txt, or was when its rest went to a file the store had replaced meanwhile.
struct Pending {
  std::string call;
  std::string piece;  // what it has written of the record
  std::string rest;
  bool through_kept = false;  // written through the descriptor the program keeps open
  // How much of the end of `piece` went to a file the store replaced, not yet put after the rest
  // of it in log.txt.
  std::size_t unseen = 0;
};

// The log store in a headless program on a folder of the small disk, other programs beside it,
// and the model of what log.txt and memory must hold.
class Station {
 public:
  Station() : folder_(DiskRoot() / ("run" + std::to_string(++runs_))) {
    fs::create_directories(folder_ / "work");
    fs::create_directories(folder_ / "data");
    fs::create_directories(folder_ / "settings");
    WriteBytes(Log(), FormatLogLine(Ours()) + FormatLogLine(Ours()));
    Start();
  }
  ~Station() {
    tool_.reset();
    writer_.reset();
    headless_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  forms::Application& app() { return headless_->app(); }
  LogStore& store() { return app().State<LogStore>(); }
  fs::path Log() const { return folder_ / "work" / kLogFileName; }

  // --- the operator's steps ---
  void Contact() {
    const LogRecord r = Ours();
    ++store().QSOCount;
    store().Record(store().QSOCount) = r;
    memory_.push_back(r.LogCall);
    Operator([&] { AppendLogRecord(app()); });
  }
  void Edit(int which) {
    if (store().QSOCount == 0) return;
    LogRecord& r = store().Records[Slot(which)];
    r.LogCounty = r.LogCounty == "Adams" ? "Berks" : "Adams";
    Operator([&] { RewriteLogFile(app()); });
  }
  void Delete(int which) {
    if (store().QSOCount == 0) return;
    const std::size_t slot = Slot(which);
    memory_.erase(std::find(memory_.begin(), memory_.end(), store().Records[slot].LogCall));
    Operator([&] { DeleteLogRecord(app(), static_cast<long>(slot)); });
  }
  // The rig's band change reloads from its timer, the operator's mode change from a key; neither
  // ends the program for another program's unfinished line, which it keeps unread.
  void Reload(bool from_timer) {
    const std::multiset<std::string> before(memory_.begin(), memory_.end());
    const auto step = [&] { ReloadLogKeepingMemory(app()); };
    Operator(step, from_timer);
    RC_ASSERT(!app().Ended());
    // A load reads what others added into the log; else memory is as it was.
    const std::vector<std::string> now = MemoryCalls();
    if (std::multiset<std::string>(now.begin(), now.end()) != before) {
      for (const std::string& call : now) others_.erase(call);
      if (pending_) RC_ASSERT(std::count(now.begin(), now.end(), pending_->call) == 0);
      memory_ = now;
    }
  }
  // A full disk refuses the step's write; room is made after it. (A first piece that another
  // program writes without the lock in the moment between the store's last look at the file
  // and its rename is carried over right after the rename; should the disk be full just then,
  // it stays in the file replaced until the store's next step, and a rest written by name
  // before that would stand alone. No step of the model writes in that moment on a full disk.)
  void FullDisk(int step, int which) {
    if (race_ == LogStoreMoment::kBeforeRename) app().State<LogStoreRaces>() = {};
    SmallDisk::FillUp(DiskRoot());
    full_ = true;
    if (step == 0) Contact();
    if (step == 1) Edit(which);
    if (step == 2) Delete(which);
    full_ = false;
    SmallDisk::MakeRoom(DiskRoot());
    Check();
  }
  // Time passes (the operator types nothing): the store's watch looks at log.txt. Once the way
  // is free for long enough, nothing is held for another program any more.
  void TimePasses(int which) {
    static constexpr std::int64_t kSpans[] = {kLogWatchMs, 1500, kOthersLineAbandonMs + 2 * kLogWatchMs};
    const std::int64_t span = kSpans[which % 3];
    Operator([&] { headless_->Advance(span); }, false, false);
    if (span > kOthersLineAbandonMs && !tool_) RC_ASSERT(!(store().FileBehind && store().Held != LogHold::kNone));
    if (!tool_) RC_ASSERT(resting_.empty() && !Unseen());  // the watch looks while a rest may come
  }
  // File > Exit, or an end from outside; then the program starts again on what it left. A slow
  // writer finishes its line only after the program has started again (by log.txt's name: what
  // it would write to a file the ended program replaced no one reads), so that the start finds
  // it unfinished at the end of log.txt.
  void End(bool outside, bool slow) {
    // The other program, still at its line, finishes it while the end waits for it.
    app().State<LogStoreRaces>().at = [this, slow](LogStoreMoment now) {
      if (now == LogStoreMoment::kEndWaits && !slow) SecondPiece();
    };
    if (outside) {
      SecureLogWithoutWindow(app());
    } else {
      RC_ASSERT(SecureLogBeforeEnd(app()));
    }
    AfterOperator();
    RC_ASSERT(!store().FileBehind);
    RC_ASSERT(in_flight_.empty());
    RC_ASSERT(resting_.empty() && !Unseen());
    Check();
    // It finishes its line before the program starts again, or after it when slow, opening
    // log.txt anew if it must (what it writes to a file that program replaced no one reads
    // now), and keeps no descriptor over the restart: a run watches only the files it replaced
    // itself.
    if (pending_ && pending_->through_kept && !writer_->WritesToLogTxt()) pending_->through_kept = false;
    if (!slow) SecondPiece();
    if (pending_) pending_->through_kept = false;
    writer_.reset();
    app().State<LogStoreRaces>() = {};
    Start();
    RC_ASSERT(!app().Ended());
    memory_ = MemoryCalls();
    others_.clear();
    // A line left unfinished that is no record is the other program's: kept, not read, told; so
    // is any while a tool holds the lock of log.txt. A record that lacks only its line end is the log's
    // otherwise; the line end comes after it.
    if (pending_ && (!LockFreeNow(Log()) || !ReadsAsOneRecord(pending_->piece))) {
      RC_ASSERT(std::count(memory_.begin(), memory_.end(), pending_->call) == 0);
      RC_ASSERT(app().State<Notices>().Of(kLogLineNoticeSource) == std::string(kLogLineNotice));
    } else if (pending_) {
      SecondPiece();
      others_.clear();
    }
    Check();
  }

  // File > New Log: the log goes to a copy in BACKUP with the records others added (and the
  // rests the store put after their first pieces first), and log.txt starts empty but for the
  // other program's line under way, whose rest goes after it there. Refused, erasing nothing,
  // while a tool holds the lock of log.txt.
  void NewLog() {
    headless_->dialogs().AnswerInputBox("YES");
    const std::vector<std::string> before = memory_;
    const std::set<std::string> others_before = others_;
    const bool locked = Locked();
    Operator([&] { StartNewLog(app()); }, false, !locked, [&] {
      if (locked) return;
      const std::string copies = Copies();
      const auto in_copies = [&](const std::string& call) { return copies.find("\"" + call + "\"") != std::string::npos; };
      for (const std::string& call : before) RC_ASSERT(in_copies(call));
      for (const std::string& call : others_before) {
        RC_ASSERT(in_copies(call));
        others_.erase(call);
      }
      std::erase_if(in_flight_, in_copies);
      std::erase_if(resting_, [&](const Pending& p) { return copies.find(p.piece + p.rest) != std::string::npos; });
    });
    if (locked) {
      RC_ASSERT(MemoryCalls() == before);
      return;
    }
    // A record another program wrote while the new log was made is in it, and read in.
    memory_ = MemoryCalls();
    for (const std::string& call : memory_) RC_ASSERT(others_.erase(call) == 1);
  }
  // File > Restore: an archive of two contacts of the operator's in place of log.txt, the other
  // program's line under way after it; the records others added to log.txt are gone with the
  // log, as the operator agreed. Refused, writing nothing, while a tool holds the lock of log.txt.
  void Restore() {
    const LogRecord a = Ours(), b = Ours();
    const bool locked = Locked();
    const std::set<std::string> others_before = others_;
    bool restored = false;
    Operator(
        [&] {
          restored = RestoreLogFile(app(), FormatLogLine(a) + FormatLogLine(b)).ok();
          if (restored) ReloadLogKeepingMemory(app());
        },
        false, !locked,
        [&] {
          if (locked) return;
          // Gone with the log: what others added to it, what the store carried over to it from
          // the files it replaced (the rest of a line after its first piece), and the lines
          // there that it could not take yet.
          for (const std::string& call : others_before) others_.erase(call);
          in_flight_.clear();
          resting_.clear();
        });
    RC_ASSERT(restored == !locked);
    if (!restored) return;
    // Lines written to a file the store replaced that log.txt takes now are read in with it.
    memory_ = MemoryCalls();
    RC_ASSERT(std::count(memory_.begin(), memory_.end(), a.LogCall) == 1);
    RC_ASSERT(std::count(memory_.begin(), memory_.end(), b.LogCall) == 1);
    for (const std::string& call : memory_) {
      others_.erase(call);
      in_flight_.erase(call);
    }
  }

  // --- the other programs' steps ---
  void Whole() {
    if (!changed_ && !pending_) Append(Others());
  }
  // The first piece of a record, by name or through the descriptor the program keeps (opened
  // again first when its file is no longer log.txt: a program starts a record in the file it
  // sees).
  void FirstPiece(int cut, bool through_kept, bool open_again = false) {
    if (changed_ || pending_) return;
    const LogRecord r = Others();
    const std::string line = FormatLogLine(r);
    // At most the record without its line end: a piece that ends in CR ends a line.
    const std::size_t at = 1 + static_cast<std::size_t>(cut) % (line.size() - 2);
    if (through_kept && (open_again || !writer_ || !writer_->WritesToLogTxt())) OpenKept();
    const bool written = through_kept ? writer_->Write(line.substr(0, at)) : OtherWrites(line.substr(0, at));
    if (written) pending_ = Pending{r.LogCall, line.substr(0, at), line.substr(at), through_kept};
  }
  // The rest, the same way as the first piece. Through the kept descriptor it may go to a file
  // the store replaced since (the store puts it after its first piece at its next look); the
  // program opens log.txt again when the store has replaced more files since it opened it than
  // the store watches. Either way the program goes on to its next record, which it may begin
  // by log.txt's name before the store has looked.
  void SecondPiece() {
    if (!pending_) return;
    if (WriteOfTheRest(pending_->rest)) {
      others_.insert(pending_->call);
    } else {
      resting_.push_back(*pending_);
    }
    pending_.reset();
  }
  // Part of the rest, the same way (the program's buffer filled again in the middle of the line):
  // through the kept descriptor to a file the store replaced, the store's next look puts it after
  // what log.txt has of the line, and the rest of the rest follows it.
  void PartOfTheRest(int cut) {
    if (!pending_ || pending_->rest.size() <= 2) return;
    // At most the rest without its line end.
    const std::size_t at = 1 + static_cast<std::size_t>(cut) % (pending_->rest.size() - 2);
    const std::string part = pending_->rest.substr(0, at);
    const bool direct = WriteOfTheRest(part);
    pending_->piece += part;
    pending_->rest.erase(0, at);
    if (!direct) pending_->unseen += part.size();
  }
  // A program that writes every record in two pieces, opening log.txt by its name for each and
  // writing its rest through the descriptor it opened: it finishes one record and begins the
  // next, both before the store's next look.
  void NextRecordInPieces(int cut) {
    SecondPiece();
    FirstPiece(cut, true, true);
  }
  // A program that keeps log.txt open and writes a whole record on through it; its file may
  // have been replaced since it opened it, and what it writes there reaches log.txt at the
  // store's next look. The store watches the last few files it replaced: the program opens the
  // file again before more have been replaced.
  void KeptOpen(bool open_again) {
    if (changed_ || pending_) return;
    if (!writer_ || open_again || replaced_since_open_ >= static_cast<int>(kReplacedFilesWatched)) OpenKept();
    const LogRecord r = Others();
    RC_ASSERT(writer_->Write(FormatLogLine(r)));
    in_flight_.insert(r.LogCall);
  }
  // A whole record, or a first piece by name or through a descriptor opened then, in the moment
  // `moment` of the store's next step.
  void Race(LogStoreMoment moment, bool piece, int cut, bool through_kept) {
    if (changed_ || pending_) return;
    race_ = moment;
    app().State<LogStoreRaces>().at = [this, moment, piece, cut, through_kept](LogStoreMoment now) {
      if (now != moment || fired_ || pending_) return;
      fired_ = true;
      if (piece) {
        FirstPiece(cut, through_kept, true);
      } else {
        Append(Others());
      }
    };
    fired_ = false;
  }
  // A tool takes the lock of log.txt and holds it over the steps that follow; then lets go.
  void ToolTakesLock() {
    if (tool_ || !fs::exists(Log())) return;
    tool_ = std::make_unique<ToolHoldingTheLock>(Log());
    if (!tool_->Held()) tool_.reset();
  }
  void ToolLetsGo() { tool_.reset(); }
  // Another program changes log.txt otherwise than by adding to it: what the store had not
  // taken in of what others added is then in the file found, which the store keeps as a copy
  // (or in the file moved away).
  void Change(int how, int where) {
    if (pending_ || app().State<LogStoreRaces>().at || !in_flight_.empty() || !resting_.empty()) return;
    const std::string bytes = ReadIfThere(Log());
    if (!fs::exists(Log())) return;
    // Within the bytes the store noted: a change of only what others added since is theirs
    // to make, and the store takes the file as grown.
    const std::size_t noted = std::min(app().State<LogFileLeft>().bytes.size(), bytes.size());
    const std::size_t at = noted == 0 ? 0 : static_cast<std::size_t>(where) % noted;
    switch (how) {
      case 0: {  // in place, the length the same
        const std::size_t quote = bytes.find("\",\"", at);
        if (quote == std::string::npos || quote + 3 >= noted) return;
        WriteInPlace(Log(), quote + 3, "X");
        break;
      }
      case 1: {  // replaced by an older copy: its first lines
        const std::size_t end = bytes.rfind('\n', at);
        WriteBytes(folder_ / "work" / "older.txt", end == std::string::npos ? "" : bytes.substr(0, end + 1));
        fs::rename(folder_ / "work" / "older.txt", Log());
        break;
      }
      case 2:  // cut
        fs::resize_file(Log(), at);
        break;
      default:  // moved away
        fs::rename(Log(), folder_ / "work" / ("moved-" + std::to_string(++moved_) + ".txt"));
        break;
    }
    changed_ = true;
    writer_.reset();  // a program that changes the file opens it anew
    // The others' records the store had not taken in are in the file found now, if the change
    // left them there, and it keeps that as a copy; the moved file holds them as it is.
    const std::string found = how == 3 ? bytes : ReadIfThere(Log());
    for (auto it = in_copies_.begin(); it != in_copies_.end();)  // a change made before is changed again
      it = found.find("\"" + *it + "\"") == std::string::npos ? in_copies_.erase(it) : std::next(it);
    std::string taken = app().State<LogFileLeft>().added;
    taken.resize(UnfinishedLineStart(taken));
    for (auto it = others_.begin(); it != others_.end();) {
      const std::string quoted = "\"" + *it + "\"";
      if (taken.find(quoted) != std::string::npos) {
        ++it;
        continue;
      }
      if (found.find(quoted) != std::string::npos) in_copies_.insert(*it);
      it = others_.erase(it);
    }
  }

  // --- the model ---
  void Check() {
    const std::vector<std::string> in_memory = MemoryCalls();
    RC_ASSERT(std::multiset<std::string>(in_memory.begin(), in_memory.end()) ==
              std::multiset<std::string>(memory_.begin(), memory_.end()));
    if (store().FileBehind) RC_ASSERT(!app().State<Notices>().Of(kLogNoticeSource).empty());
    // Until the store's next step has looked at it; and while the rest of a line waits in a file
    // the store replaced, the lines the program began after its first piece join that piece.
    if (changed_ || !resting_.empty()) return;
    std::string bytes = ReadIfThere(Log());
    RC_LOG() << "log.txt:\n" << bytes << "\nmemory:";
    for (const std::string& call : memory_) RC_LOG() << " " << call;
    RC_LOG() << "\nothers':";
    for (const std::string& call : others_) RC_LOG() << " " << call;
    RC_LOG() << "\n";
    // The other program's unfinished line stands last, and is the only line without its end.
    if (pending_) {
      std::string_view piece = pending_->piece;
      if (!bytes.ends_with(piece)) piece.remove_suffix(pending_->unseen);
      RC_ASSERT(bytes.ends_with(piece));
      bytes.resize(bytes.size() - piece.size());
    }
    RC_ASSERT(EndsLine(bytes));
    bool ok = false;
    std::string reason;
    const std::vector<LogRecord> on_disk = Parse(bytes, ok, reason);
    RC_LOG() << reason << "\n";
    RC_ASSERT(ok);
    std::map<std::string, int> count;
    for (const LogRecord& r : on_disk) ++count[r.LogCall];
    for (const std::string& call : others_) RC_ASSERT(count[call] == 1);
    for (const std::string& call : in_flight_) RC_ASSERT(count[call] <= 1);
    if (store().FileBehind) {
      for (const std::string& call : memory_) RC_ASSERT(count[call] <= 1);
      return;
    }
    // Not behind: the file holds the log in memory, every record as memory holds it, and
    // the others' records, and nothing else.
    for (long i = 1; i <= store().QSOCount; ++i) {
      const LogRecord& r = store().Records[static_cast<std::size_t>(i)];
      RC_ASSERT(count[r.LogCall] == 1);
      RC_ASSERT(std::count(on_disk.begin(), on_disk.end(), r) == 1);
    }
    for (const auto& [call, n] : count)
      RC_ASSERT(std::count(memory_.begin(), memory_.end(), call) == 1 || others_.count(call) == 1 ||
                in_flight_.count(call) == 1);
  }

 private:
  void Start() {
    headless_ = std::make_unique<forms::Headless>(forms::Screen::FromPixels(1920, 1080), folder_ / "settings");
    app().State<Folders>().WorkingDir = folder_ / "work";
    app().State<Folders>().DataFolder = folder_ / "data";
    headless_->clock().SetUtc({2026, 10, 10, 21, 5, 30});
    app().Dispatch([&] { LoadLogFile(app()); });
    memory_ = MemoryCalls();
  }
  void OpenKept() {
    writer_ = std::make_unique<OtherWriter>(Log(), true);
    replaced_since_open_ = 0;
  }
  // `looks`: the step makes the store look at log.txt (time passing makes it look only while
  // it holds something or watches another program's line). `put_aside`: what the step took out
  // of log.txt, taken out of the model before it is checked.
  void Operator(const std::function<void()>& step, bool from_timer = false, bool looks = true,
                const std::function<void()>& put_aside = {}) {
    const auto inode = Inode();
    if (from_timer) {
      app().DispatchTimerTick(step);
    } else {
      app().Dispatch(step);
    }
    if (Inode() != inode) ++replaced_since_open_;
    if (put_aside) put_aside();
    AfterOperator(looks || Inode() != inode);
  }
  // After the store's step: it has looked at log.txt and written it when it could, and taken
  // in what was written to a file it replaced.
  void AfterOperator(bool looked = true) {
    if (looked && !store().FileBehind && changed_) {
      changed_ = false;
      RC_ASSERT(in_copies_.empty() || !app().State<Notices>().Of(kLogChangedNoticeSource).empty() || moved_ > 0);
      const std::string copies = Copies();
      for (const std::string& call : in_copies_) RC_ASSERT(copies.find("\"" + call + "\"") != std::string::npos);
      in_copies_.clear();
    }
    // What was written to a file the store replaced is in log.txt once the store could take
    // it in: at its next look, or, after an unfinished line, at its next whole write. The rest
    // of a line goes right after its first piece.
    const std::string bytes = ReadIfThere(Log());
    for (auto it = in_flight_.begin(); it != in_flight_.end();) {
      if (changed_ || bytes.find("\"" + *it + "\"") == std::string::npos) {
        ++it;
        continue;
      }
      others_.insert(*it);
      it = in_flight_.erase(it);
    }
    for (auto it = resting_.begin(); it != resting_.end();) {
      if (bytes.find(it->piece + it->rest) == std::string::npos) {
        ++it;
        continue;
      }
      others_.insert(it->call);
      it = resting_.erase(it);
    }
    if (pending_ && bytes.ends_with(pending_->piece)) pending_->unseen = 0;
    // The store's look puts a rest, or part of one, after its first piece, wherever that stands
    // now, unless a tool holds the lock or the disk is full.
    if (looked && !tool_ && !full_) RC_ASSERT(resting_.empty() && !Unseen());
    app().State<LogStoreRaces>() = {};
    race_.reset();
  }
  // What the copies in BACKUP and the files moved away hold, one after another.
  std::string Copies() const {
    std::string copies;
    std::error_code ec;
    for (const fs::path& folder : {folder_ / "data" / kBackupFolderName, folder_ / "work"})
      for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename() != kLogFileName) copies += ReadIfThere(entry.path());
    return copies;
  }
  bool Unseen() const { return pending_ && pending_->unseen > 0; }
  // Whether a tool holds the lock of the file that is log.txt now.
  bool Locked() const { return fs::exists(Log()) && !LockFreeNow(Log()); }
  // Writes `bytes` of the pending record's rest the way its first piece went (see SecondPiece);
  // whether they went to log.txt itself rather than to a file the store replaced.
  bool WriteOfTheRest(const std::string& bytes) {
    if (pending_->through_kept && replaced_since_open_ >= static_cast<int>(kReplacedFilesWatched))
      pending_->through_kept = false;
    const bool direct = !pending_->through_kept || writer_->WritesToLogTxt();
    const bool written = pending_->through_kept ? writer_->Write(bytes) : OtherWrites(bytes);
    RC_ASSERT(written);
    return direct;
  }
  std::optional<std::uint64_t> Inode() const {
    const auto id = io::IdentifyFile(Log());
    return id ? std::optional<std::uint64_t>(id->inode) : std::nullopt;
  }
  std::size_t Slot(int which) const {
    return 1 + static_cast<std::size_t>(which) % static_cast<std::size_t>(headless_->app().State<LogStore>().QSOCount);
  }
  std::vector<std::string> MemoryCalls() {
    std::vector<std::string> calls;
    for (long i = 1; i <= store().QSOCount; ++i) calls.push_back(store().Records[static_cast<std::size_t>(i)].LogCall);
    return calls;
  }
  void Append(const LogRecord& r) {
    if (OtherWrites(FormatLogLine(r))) others_.insert(r.LogCall);
  }
  // The other program's append of `bytes` to log.txt by its name; on a full disk it fails and
  // takes back what it wrote of them.
  bool OtherWrites(const std::string& bytes) {
    const int fd = ::open(Log().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const bool whole = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (!whole && ::ftruncate(fd, size) != 0) RC_FAIL("the other program's write could not be taken back");
    ::close(fd);
    return whole;
  }
  LogRecord Ours() { return ks::testing::Contact("K3O" + std::to_string(++numbered_), "Adams"); }
  LogRecord Others() { return ks::testing::Contact("W9X" + std::to_string(++numbered_), "Erie", 2); }

  static inline int runs_ = 0;
  fs::path folder_;
  std::unique_ptr<forms::Headless> headless_;
  int numbered_ = 0;
  std::vector<std::string> memory_;   // the calls of the log in memory, as the operator made it
  std::set<std::string> others_;      // the other program's records not yet read into the log
  std::set<std::string> in_flight_;   // written through a descriptor kept open, not yet taken in
  std::set<std::string> in_copies_;   // in the file another program changed, kept as a copy
  std::optional<Pending> pending_;
  std::vector<Pending> resting_;      // rests written to a file the store replaced, not yet taken in
  bool full_ = false;                 // the disk is full during the store's step
  bool changed_ = false;              // another program changed log.txt; the store has not looked
  std::unique_ptr<OtherWriter> writer_;         // the program that keeps log.txt open
  int replaced_since_open_ = 0;
  std::unique_ptr<ToolHoldingTheLock> tool_;    // a tool holding the lock, while it does
  int moved_ = 0;
  std::optional<LogStoreMoment> race_;  // the moment of the store's next step another program writes in
  bool fired_ = false;
};

// The steps as RapidCheck commands; the model lives in the station, which every step checks.
struct NoModel {};
using Step = rc::state::Command<NoModel, Station>;

template <typename F>
struct Act : Step {
  std::string name;
  int a = 0, b = 0;
  void run(const NoModel&, Station& station) const override {
    F{}(station, a, b);
    station.Check();
  }
  void show(std::ostream& os) const override { os << name << "(" << a << ", " << b << ")"; }
};

#define KS_STEP(Name, body)                                                  \
  struct Name##Body {                                                        \
    void operator()(Station& s, int a, int b) const {                        \
      (void)a;                                                               \
      (void)b;                                                               \
      body;                                                                  \
    }                                                                        \
  };                                                                         \
  struct Name : Act<Name##Body> {                                            \
    Name() {                                                                 \
      name = #Name;                                                          \
      a = *rc::gen::inRange(0, 1000);                                        \
      b = *rc::gen::inRange(0, 1000);                                        \
    }                                                                        \
  };

KS_STEP(Contact, s.Contact())
KS_STEP(EditContact, s.Edit(a))
KS_STEP(DeleteContact, s.Delete(a))
KS_STEP(BandChange, s.Reload(true))
KS_STEP(ModeChange, s.Reload(false))
KS_STEP(FullDisk, s.FullDisk(a % 3, b))
KS_STEP(TimePasses, s.TimePasses(a))
KS_STEP(NewLog, s.NewLog())
KS_STEP(RestoreLog, s.Restore())
KS_STEP(FileExit, s.End(false, a % 4 == 0))
KS_STEP(EndFromOutside, s.End(true, a % 4 == 0))
KS_STEP(OtherAppendsWhole, s.Whole())
KS_STEP(OtherWritesFirstPiece, s.FirstPiece(a, b % 2 == 0))
KS_STEP(OtherWritesSecondPiece, s.SecondPiece())
KS_STEP(OtherWritesPartOfTheRest, s.PartOfTheRest(a))
KS_STEP(OtherWritesThroughKeptOpenFile, s.KeptOpen(b % 4 == 0))
KS_STEP(OtherFinishesARecordAndBeginsTheNext, s.NextRecordInPieces(a))
KS_STEP(OtherRacesTheNextStep, s.Race(static_cast<LogStoreMoment>(a % 5), b % 2 == 0, b, b % 4 < 2))
KS_STEP(OtherChangesTheFile, s.Change(a % 4, b))
KS_STEP(ToolTakesTheLock, s.ToolTakesLock())
KS_STEP(ToolLetsGoOfTheLock, s.ToolLetsGo())

int Sequences() {
  const char* soak = std::getenv("KEYSTONE_LOG_SEQUENCES");
  return soak != nullptr && std::atoi(soak) > 0 ? std::atoi(soak) : kBoundedSequences;
}

void CheckSequences() {
  rc::detail::TestParams params = rc::detail::configuration().testParams;
  params.maxSuccess = Sequences();
  params.maxSize = 40;
  rc::detail::TestMetadata metadata;
  metadata.id = "LogSequences/EveryRecordOnceAndWhole";
  metadata.description = "log store sequences";
  // A step listed twice is drawn twice as often: a contact, and part of a rest, which tells only
  // when a file was replaced between the first piece and it.
  const auto result = rc::detail::checkProperty(rc::detail::toProperty([] {
                                                  Station station;
                                                  rc::state::check(
                                                      NoModel{}, station,
                                                      rc::state::gen::execOneOfWithArgs<
                                                          Contact, Contact, EditContact, DeleteContact, BandChange,
                                                          ModeChange, FullDisk, TimePasses, NewLog, RestoreLog,
                                                          FileExit, EndFromOutside,
                                                          OtherAppendsWhole, OtherWritesFirstPiece,
                                                          OtherWritesSecondPiece, OtherWritesPartOfTheRest,
                                                          OtherWritesPartOfTheRest,
                                                          OtherFinishesARecordAndBeginsTheNext,
                                                          OtherWritesThroughKeptOpenFile,
                                                          OtherRacesTheNextStep, OtherChangesTheFile,
                                                          ToolTakesTheLock, ToolLetsGoOfTheLock>());
                                                }),
                                                metadata, params);
  std::ostringstream told;
  rc::detail::printResultMessage(result, told);
  if (!result.template is<rc::detail::SuccessResult>())
    ADD_FAILURE() << told.str() << "\nseed " << params.seed << " (RC_PARAMS=\"seed=" << params.seed << "\")";
  else
    std::cout << told.str() << " (seed " << params.seed << ")\n";
}

TEST(LogSequences, EveryRecordOfEitherSideIsInLogTxtOnceAndWhole) {
  TempDir disk;
  DiskRoot() = disk.path();
  SmallDisk::Run(disk.path(), kDiskBytes, CheckSequences);
}

}  // namespace
}  // namespace ks::testing
