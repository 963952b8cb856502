// The recent-contacts list: refill, next serial, edit, delete, sort and copy.
#include <gtest/gtest.h>

#include <ostream>

#include "entry/recent_contacts.h"
#include "tests/entry/entry_fixture.h"

namespace ks::testing {
namespace {

// Tests the out-of-state window's list of recent contacts through the OutfrmTest fixture: OpenWith
// loads records and opens the window, then each test drives controls, menus or scripted dialogs
// and checks the rows, the next-serial label, the bytes of log.txt and the in-memory store.
// Numbered builds records whose call and sent serial follow their 1-based number, so a row's first
// column shows which record it holds. NextSerialText and SerialMacroText are also checked directly
// against a bare LogStore. Deleting or editing must rewrite the file and refresh the list, while a
// reload with FileBehind set must leave both memory and file alone until the next append.
std::vector<LogRecord> Numbered(int count) {
  std::vector<LogRecord> records;
  for (int i = 1; i <= count; ++i) {
    LogRecord r = Contact("K" + std::to_string(i) + "AA");
    r.LogSerialSent = std::to_string(i);
    records.push_back(r);
  }
  return records;
}

// Of 21 records the window first shows 20 rows, newest first, so serials 21 down to 2. A click on
// cmdList changes its caption and shows all 21, with record 1 as the last row, and hands focus
// back to the call box. A second click returns to 20 rows.
TEST_F(OutfrmTest, TheListShowsTheLast20NewestFirstOrAll) {
  Outfrm& w = OpenWith(Numbered(21));
  std::vector<std::string> last20;
  for (int i = 21; i >= 2; --i) last20.push_back(std::to_string(i));
  EXPECT_EQ(RowNumbers(w), last20);
  EXPECT_EQ(w.cmdList.Caption(), "Last 20");
  w.cmdList.ClickBy();
  EXPECT_EQ(w.cmdList.Caption(), "All");
  EXPECT_EQ(w.ListView1.ItemCount(), 21);
  EXPECT_EQ(w.ListView1.Item(21).text, "1");
  EXPECT_TRUE(w.txtCall.HasFocus());
  w.cmdList.ClickBy();
  EXPECT_EQ(w.ListView1.ItemCount(), 20);
}

TEST_F(OutfrmTest, ARowHoldsTheContactInTheColumnsOrder) {
  LogRecord r = Contact("W3XYZ", "Centre", "40", "PH");
  r.LogSerialSent = "007";
  r.LogSerialReceived = "123";
  r.LogDate = "2013/10/12";
  r.LogTime = "09:05:33";
  r.LogPoints = 1.5;
  Outfrm& w = OpenWith({r});
  const forms::ListItem& row = w.ListView1.Item(1);
  EXPECT_EQ(row.text, "1");
  // Sub-items run call, received serial, county, sent serial, date and time, mode, band and
  // points. The year and the seconds are cut, so "2013/10/12" with "09:05:33" shows as "10/12
  // 09:05".
  EXPECT_EQ(row.sub_items,
            (std::vector<std::string>{"W3XYZ", "123", "Centre", "007", "10/12 09:05", "PH", "40", "1.5"}));
  // The next serial follows the last sent "007": the label pads it to three digits, while the
  // keying macro keeps "8" with no leading zeros.
  EXPECT_EQ(w.Label1.Caption(), "008");
  EXPECT_EQ(app().State<KeyingState>().MacroSerial, "8");
}

// One NextSerialText case: last_sent goes into record number count, the other records carry "5",
// and next is the expected text.
struct SerialCase {
  const char* name;
  std::string last_sent;
  int count;
  const char* next;
  friend void PrintTo(const SerialCase& c, std::ostream* os) { *os << c.name; }
};

class NextSerial : public ::testing::TestWithParam<SerialCase> {};

TEST_P(NextSerial, FollowsTheLastSentSerial) {
  const SerialCase& c = GetParam();
  LogStore store;
  // Pre-incrementing QSOCount numbers the records from 1, so after the loop QSOCount equals count.
  // Assigning the char '5' makes the serial "5".
  for (int i = 1; i <= c.count; ++i) store.Record(++store.QSOCount).LogSerialSent = '5';
  // Only the newest record takes last_sent; with count 0 there is no record, and the result must
  // come from an empty log.
  if (c.count > 0) store.Record(c.count).LogSerialSent = c.last_sent;
  EXPECT_EQ(NextSerialText(store), c.next);
}

// "007" and "7" both give "008", so the result is padded to three digits whatever the stored
// padding. "099" carries to "100", "1234" stays unpadded as "1235", and a non-numeric "abc" in a
// 41-record log gives "042", one past the record count.
INSTANTIATE_TEST_SUITE_P(Cases, NextSerial,
                         ::testing::Values(SerialCase{"EmptyLog", "", 0, "001"}, SerialCase{"Padded", "007", 1, "008"},
                                           SerialCase{"Seven", "7", 3, "008"}, SerialCase{"Carry", "099", 2, "100"},
                                           SerialCase{"Long", "1234", 2, "1235"},
                                           SerialCase{"NotANumber", "abc", 41, "042"}),
                         [](const auto& info) { return info.param.name; });

TEST(SerialMacro, IsTheWholeNumberWithoutLeadingZeros) {
  // A number loses its leading zeros and its surrounding blanks, while "A12" is not a number and
  // comes back unchanged.
  EXPECT_EQ(SerialMacroText("012"), "12");
  EXPECT_EQ(SerialMacroText(" 007 "), "7");
  EXPECT_EQ(SerialMacroText("A12"), "A12");
}

TEST_F(OutfrmTest, DeleteRemovesTheSelectedRecordFromMemoryAndFile) {
  std::vector<LogRecord> records = Numbered(3);
  Outfrm& w = OpenWith(records);
  // The delete button stays hidden until a row is clicked.
  EXPECT_FALSE(w.cmdDelete.Visible());
  w.ListView1.ClickItemBy(2);  // record 2 (rows are 3, 2, 1)
  EXPECT_TRUE(w.cmdDelete.Visible());
  // The answer is set before the click, because the confirmation box is shown during it.
  h.dialogs().AnswerMessageBox(vb::vbYes);
  w.cmdDelete.ClickBy();
  ASSERT_EQ(h.dialogs().message_boxes.size(), 1u);
  EXPECT_EQ(h.dialogs().message_boxes[0].text, "Are you sure?");
  EXPECT_EQ(h.dialogs().message_boxes[0].title, "Are you sure?");
  // The file now holds records 1 and 3 in order. The store closes the gap, so the old record 3
  // (K3AA) becomes record 2, and the list shows 2 and 1 with both buttons hidden again.
  EXPECT_EQ(ReadBytes(work() / "log.txt"), LogOf({records[0], records[2]}));
  EXPECT_EQ(store().QSOCount, 2);
  EXPECT_EQ(store().Record(2).LogCall, "K3AA");
  EXPECT_EQ(RowNumbers(w), (std::vector<std::string>{"2", "1"}));
  EXPECT_FALSE(w.cmdEdit.Visible());
  EXPECT_FALSE(w.cmdDelete.Visible());
}

TEST_F(OutfrmTest, DeletingTheNewestLowersTheNextSerial) {
  Outfrm& w = OpenWith(Numbered(3));
  // Three records give a next serial of 004. Deleting record 3 makes record 2's "2" the last sent
  // serial, so the label falls to 003.
  EXPECT_EQ(w.Label1.Caption(), "004");
  w.ListView1.ClickItemBy(1);
  h.dialogs().AnswerMessageBox(vb::vbYes);
  w.cmdDelete.ClickBy();
  EXPECT_EQ(w.Label1.Caption(), "003");
}

TEST_F(OutfrmTest, AnsweringNoKeepsTheLogAndHidesTheButtons) {
  Outfrm& w = OpenWith(Numbered(3));
  w.ListView1.ClickItemBy(1);
  // With No answered, the count and the file stay as they were, yet both buttons are hidden just
  // as after a Yes.
  h.dialogs().AnswerMessageBox(vb::vbNo);
  w.cmdDelete.ClickBy();
  EXPECT_EQ(store().QSOCount, 3);
  EXPECT_EQ(ReadBytes(work() / "log.txt"), LogOf(Numbered(3)));
  EXPECT_FALSE(w.cmdEdit.Visible());
  EXPECT_FALSE(w.cmdDelete.Visible());
}

TEST_F(OutfrmTest, ARightClickOpensTheEditorThenWritesAndReloadsTheLog) {
  Outfrm& w = OpenWith(Numbered(3));
  bool edited = false;
  // ScriptModal runs this while DEEditOut is shown modally. EditIndex holds the clicked record's
  // number as a float, and the lambda writes a county into record 2 as the editor would before
  // hiding the form.
  h.loop().ScriptModal("DEEditOut", [&](forms::Form& editor) {
    EXPECT_EQ(app().State<EntryState>().EditIndex, 2.0f);
    store().Record(2).LogCounty = "Centre";  // what the editor writes back
    edited = true;
    editor.Hide();
  });
  w.ListView1.ClickItemBy(2, forms::kRightButton);
  EXPECT_TRUE(edited);
  EXPECT_FALSE(app().IsLoaded<DEEditOut>());
  std::vector<LogRecord> records = Numbered(3);
  records[1].LogCounty = "Centre";
  EXPECT_EQ(ReadBytes(work() / "log.txt"), LogOf(records));
  // SubItem(3) is the county column. List2 then counts two worked counties: York from the other
  // records and Centre.
  EXPECT_EQ(w.ListView1.Item(2).SubItem(3), "Centre");
  EXPECT_EQ(w.List2.ListCount(), 2);
}

TEST_F(OutfrmTest, ARightClickOnAnEmptyListDoesNothing) {
  Outfrm& w = OpenWith({});
  // A right mouse-up with no rows opens no editor.
  w.ListView1.MouseUpBy(forms::kRightButton);
  EXPECT_FALSE(app().IsLoaded<DEEditOut>());
}

TEST_F(OutfrmTest, AHeaderClickSortsOnceAsText) {
  Outfrm& w = OpenWith(Numbered(11));
  // Sorting compares the first column as text, so "10" and "11" come before "2". The second click
  // leaves the order as it is and Sorted() is false, so the sort is applied once and never kept or
  // reversed.
  w.ListView1.ClickColumnBy(1);
  EXPECT_EQ(RowNumbers(w), (std::vector<std::string>{"1", "10", "11", "2", "3", "4", "5", "6", "7", "8", "9"}));
  w.ListView1.ClickColumnBy(1);
  EXPECT_EQ(RowNumbers(w)[1], "10");
  EXPECT_FALSE(w.ListView1.Sorted());
}

TEST_F(OutfrmTest, CopyPutsTheHeaderAndTheRowsOldestFirstOnTheClipboard) {
  std::vector<LogRecord> records = Numbered(2);
  records[1].LogTime = "15:07:09";
  Outfrm& w = OpenWith(records);
  w.mnuCopyListtoClipboard.ChooseBy();
  // The header and the rows are tab-separated and end in CRLF. Rows run oldest first, with Rec#
  // followed by the sub-items in the list's column order, and record 2's "15:07:09" cut to
  // "15:07".
  EXPECT_EQ(h.dialogs().ClipboardText(),
            "Rec#\tCall\tRec\tCounty\tSnt\tDate/Time\tMo\tBnd\tPts\r\n"
            "1\tK1AA\t5\tYork\t1\t10/12 15:00\tCW\t20\t2\r\n"
            "2\tK2AA\t5\tYork\t2\t10/12 15:07\tCW\t20\t2\r\n");
}

TEST_F(OutfrmTest, CopyingAnEmptyListCopiesTheHeader) {
  Outfrm& w = OpenWith({});
  w.mnuCopyListtoClipboard.ChooseBy();
  // With no records only the header line is copied.
  EXPECT_EQ(h.dialogs().ClipboardText(), "Rec#\tCall\tRec\tCounty\tSnt\tDate/Time\tMo\tBnd\tPts\r\n");
}

TEST_F(OutfrmTest, ListPreviousIsSwitchedAndStored) {
  Outfrm& w = OpenWith({});
  w.mnuListPrevious.ChooseBy();
  EXPECT_TRUE(w.mnuListPrevious.Checked());
  EXPECT_EQ(settings().ListPrevious, 1);
  EXPECT_EQ(PrefLine(25), "1");
  w.mnuListPrevious.ChooseBy();
  EXPECT_EQ(settings().ListPrevious, 0);
}

// A reload while log.txt lacks what memory holds keeps memory and writes nothing: the write
// that failed has told it, and a second try would tell it again.
TEST_F(OutfrmTest, AReloadWhileTheFileIsBehindKeepsMemoryAndWritesNothing) {
  Outfrm& w = OpenWith(Numbered(2));
  const std::string before = ReadBytes(work() / "log.txt");
  // Record 3 exists only in memory, and FileBehind marks that the file lacks it.
  store().Record(3) = Contact("K3AA", "Adams");
  store().QSOCount = 3;
  store().FileBehind = true;  // an append of record 3 failed, and its notice told it
  w.mnuBand40Ch.ChooseBy();   // the band change reloads
  // Three rows remain and List2 holds York and Adams, so nothing was reread from the two-record
  // file. No error box appears, the file bytes are unchanged and the flag stays set.
  EXPECT_EQ(store().QSOCount, 3);
  EXPECT_EQ(w.ListView1.ItemCount(), 3);
  EXPECT_EQ(w.List2.ListCount(), 2);
  EXPECT_EQ(CountMessagesTitled("Log File Error"), 0);
  EXPECT_EQ(ReadBytes(work() / "log.txt"), before);
  EXPECT_TRUE(store().FileBehind);

  store().Record(4) = Contact("K3BB", "Bucks");  // the next contact writes the whole log
  store().QSOCount = 4;
  // With FileBehind set, the append writes all four records rather than record 4 alone, and then
  // clears the flag.
  ASSERT_TRUE(AppendLogRecord(app()));
  EXPECT_FALSE(store().FileBehind);
  std::vector<LogRecord> all = Numbered(2);
  all.push_back(Contact("K3AA", "Adams"));
  all.push_back(Contact("K3BB", "Bucks"));
  EXPECT_EQ(ReadBytes(work() / "log.txt"), LogOf(all));
}

}  // namespace
}  // namespace ks::testing
