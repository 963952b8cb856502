#pragma once
// A log of three contacts loaded and a fourth logged, for the tests of log.txt changed or
// added to by another program while the log is open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "startup/notices.h"
#include "tests/logstore/log_fixture.h"

namespace ks::testing {

class ChangedLogFixture : public LogFixture {
 protected:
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

  std::vector<LogRecord> log_ = {Contact("K3AAA", "Adams"), Contact("K3BBB", "Bucks"), Contact("K3CCC", "Centre"),
                                 Contact("K3DDD", "Dauphin")};
  LogRecord next_ = Contact("K3EEE", "Erie");
};

}  // namespace ks::testing
