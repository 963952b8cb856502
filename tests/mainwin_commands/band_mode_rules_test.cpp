// The rules that map a polled frequency or mode, or a label click, to a band or mode.
#include "mainwin/band_mode_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace ks {
namespace {

// Turns a band index into its code, or "none" when the index is negative.
std::string BandOf(rig::Hertz frequency) {
  const int i = BandIndexOfFrequency(frequency);
  return i < 0 ? "none" : kBandCodes[i];
}

// Each band is open at both ends, 100 Hz beyond its edges. So 1'799'900 is out and 1'799'910 is
// in, and 14'350'099 is in but 14'350'100 is out. Frequencies between bands, zero and negatives
// give no band.
TEST(BandOfFrequency, RangeEdgesAreExclusiveAHundredHertzBeyondTheBand) {
  struct Case {
    rig::Hertz frequency;
    const char* band;
  };
  const Case cases[] = {
      {1'799'900, "none"},   {1'799'910, "160"},   {2'000'000, "160"},       {2'000'100, "none"},
      {3'499'900, "none"},   {3'500'000, "80"},    {4'000'100, "none"},      {4'000'090, "80"},
      {6'999'900, "none"},   {7'100'000, "40"},    {7'300'100, "none"},      {10'120'000, "none"},
      {13'999'900, "none"},  {14'000'000, "20"},   {14'350'000, "20"},       {14'350'100, "none"},
      {14'350'099, "20"},    {18'100'000, "none"}, {21'450'000, "15"},       {21'450'100, "none"},
      {24'950'000, "none"},  {27'999'900, "none"}, {28'000'000, "10"},       {29'700'000, "10"},
      {29'700'100, "none"},  {49'999'900, "none"}, {50'125'000, "6"},        {54'000'100, "none"},
      {143'999'900, "none"}, {144'200'000, "2"},   {148'000'100, "none"},    {10'368'100'000, "none"},
      {500'000, "none"},     {0, "none"},          {-7'100'000, "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(BandOf(c.frequency), c.band) << c.frequency;
}

// 3'512'346 Hz becomes 3.512 and 144'000'500 Hz becomes 144.001. Below 1 MHz there is no leading
// zero, so 0 Hz gives ".000".
TEST(FrequencyText, ThreeDecimalsAndNoLeadingZero) {
  struct Case {
    rig::Hertz frequency;
    const char* text;
  };
  // To the kHz as the digits say, a half away from zero.
  const Case cases[] = {
      {7'000'000, "7.000"},   {14'025'000, "14.025"},        {14'200'000, "14.200"}, {500'000, ".500"},
      {10'120'000, "10.120"}, {10'368'100'000, "10368.100"}, {3'512'346, "3.512"},   {144'000'500, "144.001"},
      {144'000'499, "144.000"}, {1'296'123'450, "1296.123"}, {0, ".000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FrequencyText(c.frequency), c.text) << c.frequency;
}

// The band cycle runs from 160 through 2 and back to 160, and the mode cycle runs CW, PH, RY, PK
// and back to CW. Codes outside either cycle give -1.
TEST(LabelCycles, BandAndModeWrapAroundAndIgnoreCase) {
  std::string band = "160";
  std::string passed;
  for (int i = 0; i < 8; ++i) {
    band = kBandCodes[NextBandIndex(band)];
    passed += band + " ";
  }
  EXPECT_EQ(passed, "80 40 20 15 10 6 2 160 ");
  EXPECT_EQ(NextBandIndex("30"), -1);
  EXPECT_EQ(NextBandIndex(""), -1);

  EXPECT_STREQ(kModeCodes[NextModeIndex("cw")], "PH");
  EXPECT_STREQ(kModeCodes[NextModeIndex("PK")], "CW");
  EXPECT_EQ(NextModeIndex("AM"), -1);
}

// A polled mode selects only when it is PH or CW, ignoring case, and differs from the current
// mode, also ignoring case. RY, AM, FM and empty text select nothing.
TEST(PolledMode, OnlyADifferentPhoneOrCwSelects) {
  struct Case {
    const char* polled;
    const char* current;
    const char* selects;
  };
  const Case cases[] = {
      {"PH", "RY", "PH"}, {"PH", "PK", "PH"}, {"ph", "CW", "PH"}, {"CW", "PH", "CW"},
      {"PH", "ph", "none"}, {"CW", "CW", "none"}, {"AM", "CW", "none"}, {"FM", "PH", "none"},
      {"", "CW", "none"},   {"RY", "CW", "none"},
  };
  for (const Case& c : cases) {
    const int i = PolledModeIndex(c.polled, c.current);
    EXPECT_EQ(i < 0 ? std::string("none") : kModeCodes[i], c.selects) << c.polled << " over " << c.current;
  }
}

}  // namespace
}  // namespace ks
