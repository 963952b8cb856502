#pragma once
// The hold that each of the log store's steps takes on log.txt before it looks at the file or
// writes it: the file's lock (LogFileLock), and then, when this hold took the lock and no other
// program holds it, what was written to the files the store replaced carried over to log.txt
// (log_replaced_files.h), so that every step finds log.txt with all that could be carried over
// to it. A lock can be had only through a hold, so no step can hold log.txt without the carry-over.
#include "logstore/log_file_lock.h"

namespace ks::forms {
class Application;
}

namespace ks {

class LogStoreHold {
 public:
  explicit LogStoreHold(forms::Application& app, LockWait wait = LockWait::kNever);
  LogStoreHold(const LogStoreHold&) = delete;
  LogStoreHold& operator=(const LogStoreHold&) = delete;

  LogFileLock& lock() { return lock_; }
  // Whether another program holds the lock: the step may read log.txt but must not write it.
  bool Busy() const { return lock_.Busy(); }

 private:
  LogFileLock lock_;
};

}  // namespace ks
