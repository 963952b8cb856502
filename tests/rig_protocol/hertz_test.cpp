// Frequencies as whole hertz: from the MHz the operator types (single precision made 28.4509
// MHz 28,450,899 Hz), and back to the texts of the rig window's label, the log and the files.
#include <gtest/gtest.h>

#include "rig/protocol/hertz.h"

namespace ks::rig {
namespace {

TEST(HertzOfMhzText, TheTypedDigitsToTheHertz) {
  const struct {
    const char* text;
    std::optional<Hertz> hertz;
  } cases[] = {
      {"28.4509", 28'450'900},
      {"21.0307", 21'030'700},
      {"14.074123", 14'074'123},
      {"1296.123456", 1'296'123'456},
      {"7", 7'000'000},
      {".5", 500'000},
      {" 7.04 ", 7'040'000},
      {"1,296.1", 1'296'100'000},
      {"1.4074E1", 14'074'000},
      {"14074E-3", 14'074'000},
      {"&H10", 16'000'000},
      // Below a hertz: a half to the even hertz.
      {"7.0000005", 7'000'000},
      {"7.0000015", 7'000'002},
      {"7.00000051", 7'000'001},
      {"0.0000004", 0},
      {"-7.04", 0},
      {"1E30", kMostHertz},
      {"", std::nullopt},
      {"14.07.4", std::nullopt},
      {"abc", std::nullopt},
      {"7 04", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(HertzOfMhzText(c.text), c.hertz) << c.text;
}

TEST(HertzOfSingle, TheDecimalASingleStandsFor) {
  EXPECT_EQ(HertzOfSingle(28.4509f), 28'450'900);
  EXPECT_EQ(HertzOfSingle(21.0307f), 21'030'700);
  EXPECT_EQ(HertzOfSingle(14.0255f), 14'025'500);
  EXPECT_EQ(HertzOfSingle(0.0f), 0);
  EXPECT_EQ(HertzOfSingle(-7.04f), 0);
}

TEST(MhzText, FixedDecimalsShortAndTuneForms) {
  const struct {
    Hertz hertz;
    const char* label;  // five decimals
    const char* log;    // three decimals
    const char* shortest;
    const char* tune;
  } cases[] = {
      {14'200'000, "14.20000", "14.200", "14.2", "14.2"},
      {146'520'010, "146.52001", "146.520", "146.52001", "146.52001"},
      {1'296'123'450, "1296.12345", "1296.123", "1296.12345", "1296.12345"},
      {7'000'000, "7.00000", "7.000", "7", "7."},
      {500'000, ".50000", ".500", ".5", ".5"},
      {144'000'500, "144.00050", "144.001", "144.0005", "144.0005"},  // a half away from zero
      {14'074'125, "14.07413", "14.074", "14.074125", "14.07413"},
      {0, ".00000", ".000", "0", "."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MhzText(c.hertz, 5), c.label) << c.hertz;
    EXPECT_EQ(MhzText(c.hertz, 3), c.log) << c.hertz;
    EXPECT_EQ(ShortMhzText(c.hertz), c.shortest) << c.hertz;
    EXPECT_EQ(TuneMhzText(c.hertz), c.tune) << c.hertz;
  }
}

TEST(RoundToStep, AHalfGoesToTheEvenStep) {
  EXPECT_EQ(RoundToStep(14'074'123, 10), 14'074'120);
  EXPECT_EQ(RoundToStep(14'074'125, 10), 14'074'120);
  EXPECT_EQ(RoundToStep(14'074'135, 10), 14'074'140);
  EXPECT_EQ(RoundToStep(14'074'126, 10), 14'074'130);
  EXPECT_EQ(RoundToStep(14'074'123, 1), 14'074'123);
}

}  // namespace
}  // namespace ks::rig
