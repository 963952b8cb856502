// The country of a spotted call from the prefix table.
#include <gtest/gtest.h>

#include "spots/spot_country.h"
#include "tests/support/case_name.h"

namespace ks {
namespace {

// Entries are pushed in the order given, with nothing put before them, and PrefixCount is set to
// how many there are.
PrefixTable Table(std::initializer_list<std::pair<const char*, const char*>> entries) {
  PrefixTable table;
  for (const auto& [code, country] : entries) {
    PrefixEntry e;
    e.PrefixCode = code;
    e.PrefixCountry = country;
    table.Entries.push_back(e);
  }
  table.PrefixCount = static_cast<std::int32_t>(entries.size());
  return table;
}

// In ascending order of character codes, digits before letters, as the supplied file is.
const PrefixTable& Sample() {
  // Built once on first use and shared by every case; the lookup needs this ascending order.
  static const PrefixTable table =
      Table({{"1A", "Sov Mil Order of Malta"}, {"3D2", "Fiji"}, {"4X", "Israel"}, {"9A", "Croatia"},
             {"DL", "Germany"}, {"EA", "Spain"}, {"F", "France"}, {"G", "England"}, {"JA", "Japan"},
             {"K", "USA"}, {"KG4", "Guantanamo Bay"}, {"KH6", "Hawaii"}, {"KL7", "Alaska"}, {"PY", "Brazil"},
             {"VE", "Canada"}, {"VK", "Australia"}, {"VP9", "Bermuda"}, {"W", "USA"}, {"ZL", "New Zealand"}});
  return table;
}

// looked_up is the text the lookup writes back into lookup_call: the whole call, or just the part
// after the slash.
struct CountryCase {
  const char* call;
  const char* country;
  const char* looked_up;
};
void PrintTo(const CountryCase& c, std::ostream* os) { *os << testing::Quoted(c.call); }

class LookupSpotCountryTest : public ::testing::TestWithParam<CountryCase> {};

// lookup_call starts out with other text, so each case shows that the lookup overwrites it, even
// when nothing matches.
TEST_P(LookupSpotCountryTest, FindsTheLongestPrefix) {
  std::string lookup_call = "left over";
  EXPECT_EQ(LookupSpotCountry(Sample(), GetParam().call, lookup_call), GetParam().country);
  EXPECT_EQ(lookup_call, GetParam().looked_up);
}

// The longest prefix wins, so KH6XYZ gives Hawaii and not USA. KG4 counts for the five-character
// KG4AB but not for KG4ABC, which falls back to K. Matching is case-sensitive: lower-case k1abc
// finds nothing. An empty call, a lone slash and bytes outside ASCII also give an empty country.
INSTANTIATE_TEST_SUITE_P(
    Calls, LookupSpotCountryTest,
    ::testing::Values(
        CountryCase{"K1ABC", "USA", "K1ABC"}, CountryCase{"KH6XYZ", "Hawaii", "KH6XYZ"},
        CountryCase{"K1ABC/VP9", "Bermuda", "VP9"},       // a short prefix after the slash
        CountryCase{"K1ABC/P", "USA", "K1ABC/P"},         // portable sign: the whole call
        CountryCase{"VP9/K1ABC", "Bermuda", "VP9/K1ABC"},  // 5 after the slash is not below 4.5
        CountryCase{"VE3/K1ABC/P", "Canada", "VE3/K1ABC/P"}, CountryCase{"KG4AB", "Guantanamo Bay", "KG4AB"},
        CountryCase{"KG4ABC", "USA", "KG4ABC"}, CountryCase{"4X1AB", "Israel", "4X1AB"},
        CountryCase{"3D2AG", "Fiji", "3D2AG"}, CountryCase{"1A0KM", "Sov Mil Order of Malta", "1A0KM"},
        CountryCase{"ZL2AB", "New Zealand", "ZL2AB"}, CountryCase{"QQ1A", "", "QQ1A"},
        CountryCase{"k1abc", "", "k1abc"}, CountryCase{"", "", ""}, CountryCase{"/", "", "/"},
        CountryCase{"\xff\x01", "", "\xff\x01"}),
    testing::CaseName);

// An empty table gives an empty country without reading any entry.
TEST(LookupSpotCountryTest, AnEmptyTableGivesNothing) {
  std::string lookup_call;
  EXPECT_EQ(LookupSpotCountry(PrefixTable{}, "K1ABC", lookup_call), "");
}

// KG4ABC skips KG4 and then finds no K entry either, so the country stays empty rather than coming
// from an unrelated entry.
TEST(LookupSpotCountryTest, KG4WithoutAnyMatchStaysEmpty) {
  std::string lookup_call;
  EXPECT_EQ(LookupSpotCountry(Table({{"A", "X"}, {"B", "Y"}}), "KG4ABC", lookup_call), "");
}

// PrefixCount claims far more entries than exist. The lookup still finds K and reads no entry past
// the real ones.
TEST(LookupSpotCountryTest, ACountBeyondTheEntriesReadsNoFurther) {
  PrefixTable table = Table({{"K", "USA"}});
  table.PrefixCount = 10000;
  std::string lookup_call;
  EXPECT_EQ(LookupSpotCountry(table, "K1ABC", lookup_call), "USA");
}

}  // namespace
}  // namespace ks
