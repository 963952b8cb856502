#pragma once
// A log of three contacts loaded and a fourth logged, for the tests of log.txt changed or
// added to by another program while the log is open, and the writes of such a program in the
// moments between the store's own steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_file_lock.h"
#include "startup/notices.h"
#include "tests/logstore/log_fixture.h"

namespace ks::testing {

inline std::vector<LogRecord> Plus(std::vector<LogRecord> a, const std::vector<LogRecord>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ChangedLogFixture : public LogFixture {
 protected:
  ~ChangedLogFixture() override { app().State<LogStoreRaces>() = {}; }
  // Another program's write at `moment` of the store's next steps (once).
  void AtMoment(LogStoreMoment moment, std::function<void()> write) {
    app().State<LogStoreRaces>().at = [moment, write = std::move(write), done = false](LogStoreMoment now) mutable {
      if (now != moment || done) return;
      done = true;
      write();
    };
  }
  // Three contacts loaded, and a fourth appended, as a fresh run: no notice, no BACKUP folder.
  void LoadThreeAndLogOne() {
    store() = LogStore{};
    app().State<LogFileLeft>() = LogFileLeft{};
    app().State<Notices>() = Notices{};
    std::filesystem::remove_all(data() / kBackupFolderName);
    WriteLog(FormatLogLine(log_[0]) + FormatLogLine(log_[1]) + FormatLogLine(log_[2]));
    ASSERT_FALSE(LoadEndsProgram());
    ASSERT_TRUE(Log(log_[3]));
  }
  // The records of log.txt as it stands.
  std::vector<LogRecord> OnDisk() {
    std::vector<LogRecord> records(1);
    const LogParseResult read = ParseLogText(ReadLog(), records);
    EXPECT_TRUE(read.ok) << read.reason << "\n" << ReadLog();
    return {records.begin() + 1, records.begin() + 1 + read.count};
  }
  // Each record of `records` stands in log.txt exactly once, whole, and nothing else does; the
  // file reloads.
  void ExpectOnceEachAndReloads(const std::vector<LogRecord>& records) {
    const std::vector<LogRecord> on_disk = OnDisk();
    for (const LogRecord& r : records)
      EXPECT_EQ(std::count(on_disk.begin(), on_disk.end(), r), 1) << r.LogCall << "\n" << ReadLog();
    EXPECT_EQ(on_disk.size(), records.size()) << ReadLog();
    EXPECT_FALSE(LoadEndsProgram()) << ReadLog();
  }

  std::vector<LogRecord> log_ = {Contact("K3AAA", "Adams"), Contact("K3BBB", "Bucks"), Contact("K3CCC", "Centre"),
                                 Contact("K3DDD", "Dauphin")};
  LogRecord next_ = Contact("K3EEE", "Erie");
};

}  // namespace ks::testing
