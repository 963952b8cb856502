// The ADIF export: each record's exact text, the DXCC table, the file written through the
// Save dialog, and a read-back by an ADIF reader of the test's own.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "logstore/prefix_table.h"
#include "platform/vb/format.h"
#include "reports/adif_export.h"
#include "startup/user_folders.h"
#include "station/station_settings.h"
#include "tests/mainwin/main_window_fixture.h"
#include "tests/support/files.h"

namespace ks::testing {
namespace {

// An ADIF reader written from the format's rules, not from the writer: free text up to
// <EOH>, then fields <name:length[:type]>data, a record ended by <EOR>; names in any case.
std::vector<std::map<std::string, std::string>> ReadAdif(const std::string& text) {
  // Records complete only at an <EOR>, so fields after the last <EOR> are dropped. Every tag
  // before <EOH> is skipped, so a text without <EOH> yields no records.
  std::vector<std::map<std::string, std::string>> records;
  std::map<std::string, std::string> record;
  std::size_t at = 0;
  bool in_header = true;
  // Each pass reads one tag. After a field, `at` is moved past its data, so a '<' inside a value
  // is never read as a tag.
  while ((at = text.find('<', at)) != std::string::npos) {
    const std::size_t close = text.find('>', at);
    if (close == std::string::npos) break;
    std::string spec = text.substr(at + 1, close - at - 1);
    // Names are upper-cased here, so callers look fields up as "CALL" or "QSO_DATE" whatever case
    // the writer used. The cast keeps toupper away from negative char values.
    for (char& c : spec) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    at = close + 1;
    if (spec == "EOH") {
      in_header = false;
      continue;
    }
    if (in_header) continue;
    if (spec == "EOR") {
      records.push_back(record);
      record.clear();
      continue;
    }
    const std::size_t colon = spec.find(':');
    // A tag with no colon that is neither EOH nor EOR is passed over.
    if (colon == std::string::npos) continue;
    // stoul stops at the first non-digit, so a typed spec works. "QSO_DATE:8:D" has its colon at
    // 8, stoul("8:D") is 8, and the next 8 characters, "20131012", are the value. A length with no
    // digits throws std::invalid_argument.
    const std::size_t length = std::stoul(spec.substr(colon + 1));
    // substr stops at the end of the text, so a length that runs past it gives a shorter value,
    // not an error.
    record[spec.substr(0, colon)] = text.substr(at, length);
    at += length;
  }
  return records;
}

// Names and numbers are parallel lists. "Nowhere" carries 0, and the DxWithoutAMatchOrWithZero
// case expects no DXCC field from it.
DxccTable Table() {
  return {{"USA", "Canada", "Alaska", "Hawaii", "Germany", "Nowhere"}, {291, 1, 6, 110, 230, 0}};
}

// Every record shares one date, time and band. The expected texts show "2013/10/12" as 20131012
// and "14:05:33" as Time_On 1405, with the seconds dropped.
LogRecord Record(std::string call, std::string spc, std::string county, std::string mode = "CW") {
  LogRecord r;
  r.LogCall = std::move(call);
  r.LogSPC = std::move(spc);
  r.LogCounty = std::move(county);
  r.LogDate = "2013/10/12";
  r.LogTime = "14:05:33";
  r.LogMode = std::move(mode);
  r.LogBand = "20";
  return r;
}

// Empty power and comment stand for the two input boxes cancelled. The cases that pass them expect
// no Tx_Pwr or Comment field.
AdifOptions Options(std::string power = "100", std::string comment = "PA State QSO Party Contest") {
  AdifOptions o;
  o.power = std::move(power);
  o.comment = std::move(comment);
  o.program_version = "2.3";
  o.export_date = "10/14/2013";
  return o;
}

struct RecordCase {
  const char* name;
  LogRecord record;
  AdifOptions options;
  std::string text;
  // Lets gtest print a failing case by its name instead of dumping the struct's bytes.
  friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
};

class AdifRecordText : public ::testing::TestWithParam<RecordCase> {};

TEST_P(AdifRecordText, IsExactly) {
  EXPECT_EQ(AdifRecord(GetParam().record, GetParam().options, Table()), GetParam().text);
}

// Takes the record by value and returns the changed copy. A lambda without captures converts to
// the function pointer this takes.
LogRecord With(LogRecord r, void (*change)(LogRecord&)) {
  change(r);
  return r;
}

// The first line of every W3XX CW case. Cases with another call or mode spell out their own first
// line.
const std::string kLine1 = "<Call:4>W3XX <Qso_Date:8:d>20131012 <Band:3>20M <Mode:2>CW\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, AdifRecordText,
    ::testing::Values(
        RecordCase{"InStateCountyContact", Record("W3XX", "PA", "Allegheny"), Options(),
                   kLine1 + "<Tx_Pwr:3>100 <Time_On:4>1405 <DXCC:3>291 <State:2>PA <Cnty:12>PA,Allegheny "
                            "<Cont:2>NA <Comment:26>PA State QSO Party Contest\r\n<eor>\r\n\r\n"},
        RecordCase{"BothBoxesCancelled", Record("W3XX", "PA", "Allegheny"), Options("", ""),
                   kLine1 + "<Time_On:4>1405 <DXCC:3>291 <State:2>PA <Cnty:12>PA,Allegheny <Cont:2>NA <eor>\r\n\r\n"},
        RecordCase{"TrailingSpacesAreNotCounted",
                   With(Record("W3XX", "WPA", ""), [](LogRecord& r) { r.LogRSTSent = "599  "; }),
                   Options("50  ", ""),
                   kLine1 + "<Tx_Pwr:2>50 <Time_On:4>1405 <DXCC:3>291 <State:2>PA <Cont:2>NA <RST_Sent:3>599 "
                            "<eor>\r\n\r\n"},
        RecordCase{"OutOfStateLogTakesThePartyState", Record("W3XX", "", "Centre"), Options("", ""),
                   kLine1 + "<Time_On:4>1405 <DXCC:3>291 <State:2>PA <Cnty:9>PA,Centre <Cont:2>NA <eor>\r\n\r\n"},
        RecordCase{"SectionEbIsCalifornia", Record("W3XX", "EB", ""), Options("", ""),
                   kLine1 + "<Time_On:4>1405 <DXCC:3>291 <State:2>CA <Cont:2>NA <eor>\r\n\r\n"},
        RecordCase{"PacIsHawaii", Record("W3XX", "PAC", ""), Options("", ""),
                   kLine1 + "<Time_On:4>1405 <DXCC:3>110 <State:2>HI <Cont:2>NA <eor>\r\n\r\n"},
        RecordCase{"AkIsAlaska", Record("W3XX", "AK", ""), Options("", ""),
                   kLine1 + "<Time_On:4>1405 <DXCC:1>6 <State:2>AK <Cont:2>NA <eor>\r\n\r\n"},
        RecordCase{"ViHasNoState", Record("W3XX", "VI", ""), Options("", ""),
                   kLine1 + "<Time_On:4>1405 <DXCC:3>291 <Cont:2>NA <eor>\r\n\r\n"},
        RecordCase{"CanadaHasNoStateOrContinent", Record("VE3XX", "ON", ""), Options("", ""),
                   "<Call:5>VE3XX <Qso_Date:8:d>20131012 <Band:3>20M <Mode:2>CW\r\n<Time_On:4>1405 <DXCC:1>1 "
                   "<eor>\r\n\r\n"},
        RecordCase{"DxWithAMatch", Record("DL1XX", "Germany", ""), Options("", ""),
                   "<Call:5>DL1XX <Qso_Date:8:d>20131012 <Band:3>20M <Mode:2>CW\r\n<Time_On:4>1405 <DXCC:3>230 "
                   "<eor>\r\n\r\n"},
        RecordCase{"DxWithoutAMatchOrWithZero", Record("XX1XX", "Nowhere", ""), Options("", ""),
                   "<Call:5>XX1XX <Qso_Date:8:d>20131012 <Band:3>20M <Mode:2>CW\r\n<Time_On:4>1405 <eor>\r\n\r\n"},
        RecordCase{"PostContestTimeAndPhone",
                   With(Record("W3XX", "PA", "", "PH"), [](LogRecord& r) { r.LogTime = "7:05"; }), Options("", ""),
                   "<Call:4>W3XX <Qso_Date:8:d>20131012 <Band:3>20M <Mode:3>SSB\r\n<Time_On:4>0705 <DXCC:3>291 "
                   "<State:2>PA <Cont:2>NA <eor>\r\n\r\n"},
        RecordCase{"InvalidDateAndRttyAndFrequency",
                   With(Record("W3XX", "PA", "", "RY"),
                        [](LogRecord& r) {
                          // Month 13 is no date, so the expected text has no Qso_Date field. The
                          // time still gives Time_On 2359.
                          r.LogDate = "2013/13/45";
                          r.LogTime = "23:59:59";
                          // The spaces round the frequency are not counted: it is written as
                          // <Freq:6>14.080.
                          r.LogFrequency = " 14.080 ";
                        }),
                   Options("", ""),
                   "<Call:4>W3XX <Band:3>20M <Mode:4>RTTY\r\n<Freq:6>14.080 <Time_On:4>2359 <DXCC:3>291 "
                   "<State:2>PA <Cont:2>NA <eor>\r\n\r\n"},
        RecordCase{"PskWithItsSubmode", Record("W3XX", "PA", "", "PK"), Options("", ""),
                   "<Call:4>W3XX <Qso_Date:8:d>20131012 <Band:3>20M <Mode:3>PSK <Submode:5>PSK31\r\n<Time_On:4>1405 "
                   "<DXCC:3>291 <State:2>PA <Cont:2>NA <eor>\r\n\r\n"}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(DxccTable, ReadsUpToAThousandRecordsAndRefusesMore) {
  std::string bytes;
  // Numbers 0 to 999, each line a quoted name, a comma and a number, ended by CRLF. That makes
  // exactly 1000 records, the limit.
  for (int i = 0; i < 1000; ++i) bytes += "\"Country " + std::to_string(i) + "\"," + std::to_string(i) + "\r\n";
  std::string error;
  const std::optional<DxccTable> full = ParseDxccTable(bytes, error);
  ASSERT_TRUE(full.has_value()) << error;
  EXPECT_EQ(full->names.size(), 1000u);
  // One record past the limit fails the whole table, and the error text names the limit.
  EXPECT_FALSE(ParseDxccTable(bytes + "\"One more\",1\r\n", error).has_value());
  EXPECT_NE(error.find("1000"), std::string::npos);
  EXPECT_FALSE(ParseDxccTable("\"Big\",70000\r\n", error).has_value()) << "a number beyond 16 bits";
}

TEST(DxccTable, TheSuppliedTableNumbersEveryCountryOfThePrefixTable) {
  std::string error;
  const std::optional<DxccTable> table = ParseDxccTable(ReadBytes(SuppliedData() / kDxccTableFileName), error);
  ASSERT_TRUE(table.has_value()) << error;
  forms::Headless headless;
  // LoadPrefixTable reads from the working folder, which is pointed here at the supplied data.
  headless.app().State<Folders>().WorkingDir = SuppliedData();
  ASSERT_TRUE(LoadPrefixTable(headless.app()));
  const PrefixTable& prefixes = headless.app().State<PrefixTable>();
  std::vector<std::string> names = {"USA", "Canada", "Alaska", "Hawaii"};
  // Entries are read from index 1 through PrefixCount, so entry 0 is never taken as a country.
  for (std::int32_t i = 1; i <= prefixes.PrefixCount; ++i)
    names.push_back(prefixes.Entries[static_cast<std::size_t>(i)].PrefixCountry);
  for (const std::string& name : names) {
    auto it = std::find(table->names.begin(), table->names.end(), name);
    ASSERT_NE(it, table->names.end()) << name;
    // numbers runs parallel to names, so the found name's distance from the start indexes its
    // number.
    EXPECT_GT(table->numbers[static_cast<std::size_t>(it - table->names.begin())], 0) << name;
  }
  // find would give names.size() for an absent name. The four names looked up below were all
  // checked present above.
  auto number = [&](const std::string& n) {
    return table->numbers[static_cast<std::size_t>(std::find(table->names.begin(), table->names.end(), n) -
                                                   table->names.begin())];
  };
  EXPECT_EQ(number("USA"), 291);
  EXPECT_EQ(number("Canada"), 1);
  EXPECT_EQ(number("Alaska"), 6);
  EXPECT_EQ(number("Hawaii"), 110);
}

class AdifExport : public ::testing::Test {
 protected:
  // The DXCC table is copied into the bench folder before Open. The version set here is what the
  // header check in the first export test expects.
  AdifExport() {
    CopySupplied(kDxccTableFileName, bench.dir().path());
    bench.app().State<RunState>().ProgramVersion = "2.3";
    bench.Open();
  }
  std::filesystem::path Target() { return bench.dir() / "data" / "PA.adi"; }
  // Queues the answer the next Save dialog gets, naming Target(). The cancelling test does not
  // call this.
  void ChooseTarget() { bench.dialogs().AnswerFileDialog({true, Target().string(), 1}); }
  void Fill(int count) {
    LogStore& log = bench.app().State<LogStore>();
    // Slot 0 is a blank placeholder, so contact i sits at Records[i], which
    // ExpectEveryContactIntact relies on.
    log.Records.assign(1, LogRecord{});
    const char* modes[] = {"CW", "PH", "RY", "PK"};
    const char* bands[] = {"160", "80", "40", "20", "15", "10", "6", "2"};
    for (int i = 1; i <= count; ++i) {
      // The cycles vary each field. Contact 25 is K25ABC on PH (25 % 4 = 1) and band 80 (25 % 8 =
      // 1), dated 2013/10/13, at 01:25:00.
      LogRecord r = Record("K" + std::to_string(i) + "ABC", "", "Centre", modes[i % 4]);
      r.LogBand = bands[i % 8];
      r.LogDate = "2013/10/" + std::to_string(12 + i % 2);
      r.LogTime = vb::Format(i % 24, "00") + ":" + vb::Format(i % 60, "00") + ":00";
      log.Records.push_back(r);
    }
    // QSOCount is set apart from Records, and the read-back size is checked against it.
    log.QSOCount = count;
  }
  // 300 contacts exported to Target() through the dialog.
  void ExportThreeHundred() {
    // Its ASSERTs only return from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    Fill(300);
    ChooseTarget();
    WriteADIFFile(bench.app());
    ASSERT_EQ(bench.CountMessages("File Written Successfully."), 1);
  }
  MainWindowBench bench;
};

// Every contact's call, date, time, band, mode and county as a reader of ADIF finds them.
void ExpectEveryContactIntact(const LogStore& log, const std::vector<std::map<std::string, std::string>>& records) {
  // Records[0] is the placeholder, so ADIF record i is compared with Records[i + 1].
  ASSERT_EQ(records.size(), static_cast<std::size_t>(log.QSOCount));
  // Log modes map to ADIF modes. at() throws for any mode not listed, and Fill uses only these
  // four.
  const std::map<std::string, std::string> adif_modes = {{"CW", "CW"}, {"PH", "SSB"}, {"RY", "RTTY"}, {"PK", "PSK"}};
  for (std::size_t i = 0; i < records.size(); ++i) {
    const LogRecord& r = log.Records[i + 1];
    auto field = [&](const char* name) {
      auto it = records[i].find(name);
      // A missing field reads "(missing)", so it fails against any logged value rather than
      // matching an empty one.
      return it == records[i].end() ? std::string("(missing)") : it->second;
    };
    EXPECT_EQ(field("CALL"), r.LogCall);
    // "2013/10/13" becomes 20131013 once the slashes are cut out. Likewise the time "01:25:00"
    // becomes 0125 below.
    EXPECT_EQ(field("QSO_DATE"), r.LogDate.substr(0, 4) + r.LogDate.substr(5, 2) + r.LogDate.substr(8, 2));
    EXPECT_EQ(field("TIME_ON"), r.LogTime.substr(0, 2) + r.LogTime.substr(3, 2));
    EXPECT_EQ(field("BAND"), r.LogBand + "M");
    EXPECT_EQ(field("MODE"), adif_modes.at(r.LogMode));
    // Every filled contact has an empty SPC and county Centre, so each takes the party state in
    // its county field.
    EXPECT_EQ(field("CNTY"), "PA,Centre");
  }
}

TEST_F(AdifExport, AFewHundredContactsReadBackIntact) {
  ASSERT_NO_FATAL_FAILURE(ExportThreeHundred());
  const auto& dialog = bench.dialogs().file_dialogs.back();
  EXPECT_EQ(dialog.file_name, Target().string());
  EXPECT_EQ(dialog.filter, "ADIF Files (*.adi) | *.adi");
  const std::string text = ReadBytes(Target());
  // rfind from position 0 matches only at the start, so the file must open with this line, version
  // 2.3 from the fixture.
  EXPECT_EQ(text.rfind("Exported from Corvane's Leddon Logging Program 2.3\r\n", 0), 0u);
  ExpectEveryContactIntact(bench.app().State<LogStore>(), ReadAdif(text));
}

// The same file through a published ADIF parser (adif-parser-ts, installed by
// scripts/install-deps.sh with npm), which knows nothing of our writer.
TEST_F(AdifExport, AFewHundredContactsReadBackThroughAPublishedParser) {
  const std::filesystem::path reader = KEYSTONE_ADIF_READER;
  // Skips rather than fails where the parser package or node itself is absent.
  if (!std::filesystem::exists(reader.parent_path() / "node_modules" / "adif-parser-ts") ||
      std::system("node --version >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "node or adif-parser-ts is not installed (scripts/install-deps.sh installs them)";
  ASSERT_NO_FATAL_FAILURE(ExportThreeHundred());
  const std::filesystem::path out = bench.dir() / "records.txt";
  // The parser's output goes to a file in the bench folder, which is read back below.
  const std::string command = "node '" + reader.string() + "' '" + Target().string() + "' > '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // One record a line, its fields as NAME=value separated by tabs.
  std::vector<std::map<std::string, std::string>> records;
  std::istringstream lines(ReadBytes(out));
  for (std::string line; std::getline(lines, line);) {
    // Every line, even an empty one, makes a record, so a stray blank line would fail the count
    // check.
    std::map<std::string, std::string>& record = records.emplace_back();
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) {
      const std::size_t eq = field.find('=');
      // A field without '=' is dropped, and the value is everything after the first '='.
      if (eq != std::string::npos) record[field.substr(0, eq)] = field.substr(eq + 1);
    }
  }
  ExpectEveryContactIntact(bench.app().State<LogStore>(), records);
}

// The section-to-state table, one contact a row, read back from the file WriteADIFFile
// writes. A one-character SPC goes through the table as itself and then takes the party
// state, as an out-of-state log's empty SPC does.
TEST_F(AdifExport, EverySectionGivesItsStateInTheFileWritten) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"EMA", "MA"}, {"WMA", "MA"}, {"NNY", "NY"}, {"ENY", "NY"}, {"WNY", "NY"}, {"NLI", "NY"}, {"NNJ", "NJ"},
      {"SNJ", "NJ"}, {"EPA", "PA"}, {"WPA", "PA"}, {"NFL", "FL"}, {"WCF", "FL"}, {"SFL", "FL"}, {"MDC", "MD"},
      {"NTX", "TX"}, {"STX", "TX"}, {"WTX", "TX"}, {"EB", "CA"},  {"LAX", "CA"}, {"ORG", "CA"}, {"SB", "CA"},
      {"SCV", "CA"}, {"SDG", "CA"}, {"SJV", "CA"}, {"SF", "CA"},  {"SV", "CA"},  {"PAC", "HI"}, {"EWA", "WA"},
      {"WWA", "WA"}, {"PR", ""},    {"VI", ""},
      {"ONT", ""},    // any other SPC of three characters
      {"wpa", ""},    // case matters
      {"OH", "OH"},   // any other SPC of two characters: itself
      {"Q", "PA"},    // of one character: itself, then the party state
  };
  LogStore& log = bench.app().State<LogStore>();
  // Placeholder in slot 0, then one W3XX contact per row in order, so record i answers row i.
  log.Records.assign(1, LogRecord{});
  for (const auto& row : rows) log.Records.push_back(Record("W3XX", row.first, ""));
  log.QSOCount = static_cast<int>(rows.size());
  ChooseTarget();
  WriteADIFFile(bench.app());
  const auto records = ReadAdif(ReadBytes(Target()));
  ASSERT_EQ(records.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A missing STATE field reads as empty, which is what the rows with "" expect.
    const auto state = records[i].find("STATE");
    EXPECT_EQ(state == records[i].end() ? std::string() : state->second, rows[i].second) << rows[i].first;
  }
}

TEST_F(AdifExport, AnEmptyLogGivesTheHeaderOnly) {
  Fill(0);
  ChooseTarget();
  WriteADIFFile(bench.app());
  const std::string text = ReadBytes(Target());
  // The file ends at the header's <EOH>, with no record after it.
  EXPECT_TRUE(text.ends_with("\r\n\r\n<EOH>\r\n\r\n"));
  EXPECT_NE(text.find("Log exported on: 10/12/2013\r\n"), std::string::npos);
}

TEST_F(AdifExport, CancellingTheDialogWritesNothingAndSaysNothing) {
  // No target is queued here, so the Save dialog is cancelled.
  Fill(3);
  WriteADIFFile(bench.app());
  EXPECT_FALSE(std::filesystem::exists(Target()));
  EXPECT_EQ(bench.CountMessages("Unable to write file."), 0);
  EXPECT_EQ(bench.CountMessages("File Written Successfully."), 0);
  // Both input boxes were shown although the dialog was cancelled, so they come before it. The
  // second one is the comment, with its default text.
  EXPECT_EQ(bench.dialogs().input_boxes.size(), 2u);
  EXPECT_EQ(bench.dialogs().input_boxes[1].default_text, "PA State QSO Party Contest");
}

TEST_F(AdifExport, ATableTooLongOrMissingStopsTheExportWithAMessageAndNoFile) {
  Fill(3);
  std::string bytes;
  // i runs from 0 to 1000, which makes 1001 records, one past the limit the parse test shows.
  for (int i = 0; i <= 1000; ++i) bytes += "\"C" + std::to_string(i) + "\",1\r\n";
  WriteBytes(bench.dir() / kDxccTableFileName, bytes);
  ChooseTarget();
  WriteADIFFile(bench.app());
  EXPECT_EQ(bench.CountMessages("Unable to write file."), 1);
  EXPECT_EQ(bench.dialogs().beeps, 1);
  // No Save dialog was opened, so the export stopped at the table.
  EXPECT_TRUE(bench.dialogs().file_dialogs.empty()) << "the table is read before the dialog";
  std::filesystem::remove(bench.dir() / kDxccTableFileName);
  // With the table file removed, the export stops the same way and shows a second message.
  WriteADIFFile(bench.app());
  EXPECT_EQ(bench.CountMessages("Unable to write file."), 2);
  EXPECT_FALSE(std::filesystem::exists(Target()));
}

TEST_F(AdifExport, AFolderThatCannotBeWrittenLeavesNoFileAndSaysWhy) {
  Fill(3);
  // The folder does not exist, so the file cannot be created there.
  bench.dialogs().AnswerFileDialog({true, (bench.dir() / "no such folder" / "PA.adi").string(), 1});
  WriteADIFFile(bench.app());
  ASSERT_EQ(bench.CountMessages("Unable to write file."), 1);
  // The message box says why, so its text is not empty.
  EXPECT_FALSE(bench.dialogs().message_boxes.back().text.empty());
  EXPECT_EQ(bench.CountMessages("File Written Successfully."), 0);
}

}  // namespace
}  // namespace ks::testing
