/*
 * Builds the cells, rows, serial texts and clipboard text of the recent-contacts list from the log
 * store. RefillRecentContacts lists records newest first, and each row comes from a row builder
 * such as OutOfStateRow or InStateRow. The builder writes the record number into the row's text,
 * and RecordNumberOfRow reads that number back to find the record a row stands for.
 */
#include "entry/recent_contacts.h"

#include <cmath>
#include <optional>
#include <vector>

#include "logstore/log_store.h"
#include "platform/vb/datetime.h"
#include "platform/vb/format.h"
#include "platform/vb/number_text.h"
#include "platform/vb/parse.h"
#include "platform/vb/text.h"

namespace ks {
namespace {

// A stored date or time that the toolkit reads as a date is shown in `pattern`. Any other text is
// shown exactly as stored, so a hand-edited field still appears.
std::string FormattedOr(const std::string& stored, std::string_view pattern) {
  const std::optional<vb::DateTime> moment = vb::CDate(stored);
  return moment ? vb::Format(*moment, pattern) : stored;
}

}  // namespace

std::string RecentDateTimeCell(const LogRecord& record) {
  return FormattedOr(record.LogDate, "mm/dd") + " " + FormattedOr(record.LogTime, "hh:nn");
}

std::string PointsCell(double points) { return vb::CStr(points); }

forms::ListItem OutOfStateRow(long number, const LogRecord& r) {
  forms::ListItem item;
  item.text = std::to_string(number);
  item.sub_items = {r.LogCall, r.LogSerialReceived, r.LogCounty,       r.LogSerialSent,
                    RecentDateTimeCell(r), r.LogMode, r.LogBand, PointsCell(r.LogPoints)};
  return item;
}

forms::ListItem InStateRow(long number, const LogRecord& r, bool rover) {
  forms::ListItem item;
  item.text = std::to_string(number);
  item.sub_items = {r.LogCall,  r.LogSerialReceived, r.LogSPC,  r.LogCounty, r.LogSerialSent,
                    RecentDateTimeCell(r), r.LogMode, r.LogBand, PointsCell(r.LogPoints)};
  if (rover) item.sub_items.push_back(r.LogCountySent);
  return item;
}

void RefillRecentContacts(forms::ListView& list, const LogStore& store, bool all, const RecentRowBuilder& row) {
  // The last record is bounded by both QSOCount and the records held (index 0 is unused), so a
  // count above the vector's size never reads past its end.
  const long last = std::min<long>(store.QSOCount, static_cast<long>(store.Records.size()) - 1);
  // With `all`, or with fewer records than the list shows, the list starts at record 1. Otherwise
  // it shows the newest kRecentContactRows records: with last 50 and 10 rows, first is 41.
  const long first = (all || last < kRecentContactRows) ? 1 : last - (kRecentContactRows - 1);
  std::vector<forms::ListItem> rows;
  // An empty log gives a last of 0 or -1 against a first of 1, so nothing is reserved and the loop
  // adds no row.
  rows.reserve(static_cast<std::size_t>(std::max(0L, last - first + 1)));
  for (long i = last; i >= first; --i) rows.push_back(row(i, store.Records[static_cast<std::size_t>(i)]));
  list.SetItems(std::move(rows));
}

std::string NextSerialText(const LogStore& store) {
  std::string next;
  // A log with no record, or a count past the records held, starts the serial at 1.
  if (store.QSOCount <= 0 || static_cast<std::size_t>(store.QSOCount) >= store.Records.size()) {
    next = '1';
  } else if (const std::string& last = store.Records[static_cast<std::size_t>(store.QSOCount)].LogSerialSent;
             vb::IsNumeric(last)) {
    next = vb::CStr(vb::Val(last) + 1);
  } else {
    // A last sent serial that is not a number is followed by the contact count plus one.
    next = std::to_string(store.QSOCount + 1);
  }
  // The serial is padded to at least three digits, so "7" becomes "007" while "1000" stays as it
  // is.
  if (next.size() < 3) next = std::string(3 - next.size(), '0') + next;
  return next;
}

std::string SerialMacroText(const std::string& caption) {
  std::string text = vb::Trim(caption);
  // A numeric caption drops its fraction, so " 12.7 " gives "12". Text that is not a number is
  // only trimmed.
  if (vb::IsNumeric(text)) text = vb::CStr(static_cast<double>(std::trunc(vb::Val(text))));
  return text;
}

void SortRecentContacts(forms::ListView& list, int column) {
  list.SetSortOrder(0);
  // `column` counts from 1 and the sort key from 0, so column 1 sorts on key 0.
  list.SetSortKey(column - 1);
  list.SetSorted(true);
  list.SetSorted(false);
}

std::string RecentContactsCopyText(const forms::ListView& list) {
  std::string text;
  const int columns = list.ColumnCount();
  // The header line holds the column captions, separated by tabs and ended with CRLF.
  for (int c = 1; c <= columns; ++c) text.append(list.Column(c).text).append(c < columns ? "\t" : "\r\n");
  // Rows are copied from the last item up to the first, so a list filled newest first is copied
  // oldest first.
  for (int row = list.ItemCount(); row >= 1; --row) {
    const forms::ListItem& item = list.Item(row);
    text.append(item.text).append("\t");
    for (int s = 1; s < columns; ++s) text.append(item.SubItem(s)).append(s < columns - 1 ? "\t" : "\r\n");
  }
  return text;
}

long RecordNumberOfRow(const forms::ListView& list, int row) {
  // A row outside 1 to ItemCount gives 0, which numbers no record because records count from 1.
  if (row < 1 || row > list.ItemCount()) return 0;
  return static_cast<long>(vb::Val(list.Item(row).text));
}

}  // namespace ks
