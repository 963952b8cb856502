// The call-prefix lookup against the supplied prefix table.
#include "entry/call_prefix_lookup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/instate_entry/prefix_table_fixture.h"

namespace ks {
namespace {

using Outcome = CallPrefixMatch::Outcome;

// Tests FindCallPrefix against SuppliedPrefixTable, and its four outcomes: NorthAmerica with no
// place for calls such as W1AW and VE3ABC, Located with the matched entry and its exchange text,
// NotFound with "Not Found", and EmptyCall. The cases cover the longest-prefix choice, the part
// behind a slash, how KG4 depends on the call's length, lower case and characters past Z. A
// full-table check compares every prefix with a plain longest-match scan, and a small hand-built
// table checks that the scan starts inside the table.
struct LookupCase {
  const char* name;
  const char* call;
  Outcome outcome;
  const char* exchange;   // for Located and NotFound
  const char* continent;  // of the place shown, for Located
  friend void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }
};

class CallPrefixLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CallPrefixLookupTest, FindsTheStationsPlace) {
  const LookupCase& c = GetParam();
  const CallPrefixMatch match = FindCallPrefix(testing::SuppliedPrefixTable(), c.call);
  EXPECT_EQ(match.outcome, c.outcome);
  // The exchange is checked only for Located and NotFound, and every outcome other than Located
  // must leave place null.
  if (c.outcome == Outcome::Located || c.outcome == Outcome::NotFound) {
    EXPECT_EQ(match.exchange, c.exchange);
  }
  if (c.outcome == Outcome::Located) {
    ASSERT_NE(match.place, nullptr);
    EXPECT_EQ(match.place->PrefixContinent, c.continent);
  } else {
    EXPECT_EQ(match.place, nullptr);
  }
}

// KL9K beats KL and 3G0X beats 3G0, but 3G0ABC falls back to the shorter match. "W1" and "KH6"
// behind a slash are looked up on their own, "/P" is dropped, and "DL/W1ABC" and "G/W1A" are
// looked up whole. KG4 with one or three letters after it is located with an empty exchange and
// continent NA, while two letters give Guantanamo Bay.
INSTANTIATE_TEST_SUITE_P(
    Calls, CallPrefixLookupTest,
    ::testing::Values(
        LookupCase{"UsaCall", "W1AW", Outcome::NorthAmerica, "", ""},
        LookupCase{"UsaTwoLetterPrefix", "AA3B", Outcome::NorthAmerica, "", ""},
        LookupCase{"CanadianCall", "VE3ABC", Outcome::NorthAmerica, "", ""},
        LookupCase{"Alaska", "KL7XYZ", Outcome::Located, "AK", "NA"},
        LookupCase{"Hawaii", "KH6ABC", Outcome::Located, "HI", "OC"},
        LookupCase{"Germany", "DL1ABC", Outcome::Located, "Fed. Rep. of Germany", "EU"},
        LookupCase{"LongerPrefixWins", "KL9KAB", Outcome::Located, "Republic of Korea", "AS"},
        LookupCase{"LongestOfThree", "3G0XAB", Outcome::Located, "San Felix & San Ambrosio", "SA"},
        LookupCase{"ShorterWhenLongerDoesNotMatch", "3G0ABC", Outcome::Located, "Easter Island", "SA"},
        LookupCase{"StartsWithDigit", "4X1AB", Outcome::Located, "Israel", "AS"},
        LookupCase{"DigitAtEndOfDigitBlock", "9A1AA", Outcome::Located, "Croatia", "EU"},
        LookupCase{"FirstEntryOfTable", "1A0KM", Outcome::Located, "Sov Mil Order of Malta", "EU"},
        LookupCase{"LastBlockOfTable", "ZS6ABC", Outcome::Located, "South Africa", "AF"},
        LookupCase{"ShortPartBehindSlash", "DL1ABC/W1", Outcome::NorthAmerica, "", ""},
        LookupCase{"PartBehindSlashLookedUp", "W1AW/KH6", Outcome::Located, "HI", "OC"},
        LookupCase{"PortableMarkIgnored", "DL1ABC/P", Outcome::Located, "Fed. Rep. of Germany", "EU"},
        LookupCase{"LongPartBehindSlashLooksUpWhole", "DL/W1ABC", Outcome::Located, "Fed. Rep. of Germany", "EU"},
        LookupCase{"HalfBehindSlashLooksUpWhole", "G/W1A", Outcome::Located, "England", "EU"},
        LookupCase{"Kg4OfFourIsUsa", "KG4A", Outcome::Located, "", "NA"},
        LookupCase{"Kg4OfFiveIsGuantanamo", "KG4AB", Outcome::Located, "Guantanamo Bay", "NA"},
        LookupCase{"Kg4OfSixIsUsa", "KG4ABC", Outcome::Located, "", "NA"},
        LookupCase{"NoPrefix", "QQ1ABC", Outcome::NotFound, "Not Found", ""},
        LookupCase{"LowerCase", "dl1abc", Outcome::Located, "Fed. Rep. of Germany", "EU"},
        LookupCase{"CharacterPastZ", "~1AB", Outcome::NotFound, "Not Found", ""},
        LookupCase{"Empty", "", Outcome::EmptyCall, "", ""}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(CallPrefixLookup, KG4StationsShowTheFirstUsaEntry) {
  const PrefixTable& table = testing::SuppliedPrefixTable();
  const CallPrefixMatch match = FindCallPrefix(table, "KG4XYZ");
  ASSERT_NE(match.place, nullptr);
  // A KG4 call shows the USA entry with code "AA".
  EXPECT_EQ(match.place->PrefixCode, "AA");
  EXPECT_EQ(match.place->PrefixCountry, "USA");
}

// The longest prefix of the whole table that begins the call; the first in table order of
// equally long ones.
const PrefixEntry* LongestByFullScan(const PrefixTable& table, const std::string& call) {
  const PrefixEntry* best = nullptr;
  for (int i = 1; i <= table.PrefixCount; ++i) {
    const PrefixEntry& e = table.Entries[static_cast<std::size_t>(i)];
    // compare(0, n, code) is zero only when the call begins with the code. The strict greater-than
    // keeps the first of equally long codes.
    if (call.compare(0, e.PrefixCode.size(), e.PrefixCode) == 0 && (!best || e.PrefixCode.size() > best->PrefixCode.size()))
      best = &e;
  }
  return best;
}

// The block scan finds what a scan of the whole table finds, for a call on every prefix.
TEST(CallPrefixLookup, AgreesWithAFullScanForEveryPrefix) {
  const PrefixTable& table = testing::SuppliedPrefixTable();
  // More than 7000 entries ensure the walk below covers a real table.
  ASSERT_GT(table.PrefixCount, 7000);
  int checked = 0;
  for (int i = 1; i <= table.PrefixCount; ++i) {
    // Each code followed by "1XY" makes a call whose longest matching prefix should be that code
    // or a longer one containing it.
    const std::string call = table.Entries[static_cast<std::size_t>(i)].PrefixCode + "1XY";
    // KG4 calls are skipped because their result depends on the call's length as well as its
    // prefix.
    if (call.rfind("KG4", 0) == 0) continue;
    const PrefixEntry* expected = LongestByFullScan(table, call);
    ASSERT_NE(expected, nullptr) << call;
    const CallPrefixMatch match = FindCallPrefix(table, call);
    const std::string& country = expected->PrefixCountry;
    // USA and Canada prefixes give the NorthAmerica outcome rather than a place, so only the
    // outcome can be compared.
    if (country == "USA" || country == "Canada") {
      EXPECT_EQ(match.outcome, Outcome::NorthAmerica) << call;
    } else {
      EXPECT_EQ(match.place, expected) << call << " gave " << (match.place ? match.place->PrefixCode : "none");
    }
    ++checked;
  }
  EXPECT_GT(checked, 7000);
}

// A table much shorter than the alphabet: a call whose first character lies past Z must not
// start the scan outside it.
TEST(CallPrefixLookup, ShortTableKeepsTheStartInside) {
  PrefixTable table;
  for (const char* code : {"A", "B", "Z"}) {
    // The three entries leave most letters with no entry, so any start worked out from the first
    // character can fall outside the table.
    table.Entries.push_back(PrefixEntry{code, std::string("Land ") + code, "EU", 0, 0});
    ++table.PrefixCount;
  }
  EXPECT_EQ(FindCallPrefix(table, "Z1A").exchange, "Land Z");
  EXPECT_EQ(FindCallPrefix(table, "z1a").exchange, "Land Z");
  EXPECT_EQ(FindCallPrefix(table, "A1A").exchange, "Land A");
  // '{' follows 'z' in ASCII, so even after upper-casing it lies past Z and has no block.
  EXPECT_EQ(FindCallPrefix(table, "{1A").outcome, Outcome::NotFound);
  // A table with no entries gives NotFound for any call.
  EXPECT_EQ(FindCallPrefix(PrefixTable{}, "DL1A").outcome, Outcome::NotFound);
}

}  // namespace
}  // namespace ks
