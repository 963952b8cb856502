#pragma once
// The store's writes of log.txt, made inside its hold of the file (LogFileLock) once it
// has looked at the file (ExamineLogFile): the whole log, or a new or restored log, in place of
// the file, and contacts at its end.
#include <string>
#include <string_view>
#include <vector>

#include "logstore/log_replaced_files.h"
#include "platform/io/files.h"

namespace ks::forms {
class Application;
}

namespace ks {

class LogFileLock;
struct LogFileCheck;
struct LogFileFinding;

// Writes the log in memory in place of log.txt, as `found` found it. Lines other programs
// added at its end stay after the log's records, another program's unfinished line last of
// all; lines written to the files the store replaced that log.txt could not take yet go before
// that line. When another program changed log.txt otherwise, what stands there is kept first
// (KeepChangedLogFile), and is not written over when it cannot be. The new file is locked
// before it takes the place of log.txt. The file it replaced is looked at again after the
// rename: what was added to it meanwhile is carried over (log_replaced_files.h); a change of
// it in place meanwhile is kept as a copy, as one found by the look would have been. `told`,
// when given, receives what another program had done to the file and what became of it, in a
// line (empty when it had done nothing).
io::FileResult WriteWhole(forms::Application& app, LogFileLock& lock, const LogFileFinding& found,
                          std::string* told = nullptr);

// A log of its own in place of log.txt as `found` found it: an empty one (File > New Log) or an
// archive brought back (File > Restore), `text`, whole lines. What another program is still
// writing at the end of log.txt (`under_way`, OthersBytesUnderWay; empty when log.txt does not
// hold the log) goes after it, so that the rest of that program's record, through a descriptor
// it kept of the file replaced or by log.txt's name, goes right after its start and the record
// stands whole in the new log. The whole lines waiting in the files the store replaced, as the
// caller took them for the old log (`old_lines`, WaitingLinesOfReplaced), go with it; lines
// written there since stay to be carried over. A log.txt that another program changed is kept
// first, as by WriteWhole; `check` receives what that check found, for the caller to tell.
io::FileResult WriteLogInPlace(forms::Application& app, LogFileLock& lock, const LogFileFinding& found,
                               std::string text, std::string_view under_way,
                               const std::vector<WaitingLinesTaken>& old_lines, LogFileCheck& check);

// Appends records `first` to QSOCount, each a line of its own, after the bytes of log.txt the
// store noted (LogFileLeft), flushed to the disk. What another program added between the
// look and the write is noted as the lines it added; when that ended in an unfinished line,
// which the records' lines were put after, the whole log is written at once to make it whole
// again, and should that fail, the records' lines are taken back out.
io::FileResult AppendRecords(forms::Application& app, LogFileLock& lock, long first);

}  // namespace ks
