// A new frequency is taken when the next frequency read gives the same; a read of the one
// last taken, or an answer without a frequency, drops what was held; the frequency the
// program sent the radio to is taken at its first read, compared at the step of the family's
// readings.
#include <gtest/gtest.h>

#include <vector>

#include "rig/control/frequency_agreement.h"

namespace ks::rig {
namespace {

// A frequency request whose answer gave no frequency (nothing came, or noise).
constexpr Hertz kNoFrequency = -1;

struct Reads {
  const char* name;
  Hertz expected = 0;              // sent the radio there first (0: nothing)
  Hertz step = 10;                 // of the family's readings
  std::vector<Hertz> reads;        // in turn, from 14.074 MHz taken; kNoFrequency: none came
  std::vector<Hertz> taken_after;  // the frequency taken after each read
};

TEST(FrequencyAgreement, TakesANewFrequencyWhenTwoReadsAgree) {
  const Reads cases[] = {
      {"the same frequency", 0, 10, {14'074'000, 14'074'000}, {14'074'000, 14'074'000}},
      {"a move, read twice", 0, 10, {7'040'000, 7'040'000}, {14'074'000, 7'040'000}},
      {"noise, then the radio", 0, 10, {383'201'000, 14'074'000, 383'201'000}, {14'074'000, 14'074'000, 14'074'000}},
      {"two different noises", 0, 10, {383'201'000, 890'141'000, 383'201'000}, {14'074'000, 14'074'000, 14'074'000}},
      {"noise between the reads of a move", 0, 10, {7'040'000, 140'741'000, 7'040'000, 7'040'000},
       {14'074'000, 14'074'000, 14'074'000, 7'040'000}},
      {"ten hertz apart is another frequency", 0, 10, {14'074'010, 14'074'010}, {14'074'000, 14'074'010}},
      // The same noise twice, with an answer between that gave no frequency: not taken.
      {"noise, a spoilt answer, the same noise", 0, 10, {383'201'400, kNoFrequency, 383'201'400},
       {14'074'000, 14'074'000, 14'074'000}},
      {"a move, a spoilt answer, the move twice", 0, 10, {7'040'000, kNoFrequency, 7'040'000, 7'040'000},
       {14'074'000, 14'074'000, 14'074'000, 7'040'000}},
      {"sent there by the program", 7'040'000, 10, {7'040'000}, {7'040'000}},
      {"sent there, the radio elsewhere", 7'040'000, 10, {21'300'000, 21'300'000}, {14'074'000, 21'300'000}},
      {"sent there, the radio read before it moved", 7'040'000, 10, {14'074'000, 7'040'000}, {14'074'000, 7'040'000}},
      // Turned away from where it was sent, then back: the operator's turn, confirmed as any.
      {"sent there, turned elsewhere and back", 7'040'000, 10, {21'300'000, 7'040'000, 7'040'000},
       {14'074'000, 14'074'000, 7'040'000}},
      // Digits below the readings' ten hertz: the radio answers them rounded.
      {"sent 14.074123, read 14.07412", 14'074'123, 10, {14'074'120}, {14'074'120}},
      {"sent 7.000015 to a radio in tens of hertz", 7'000'015, 10, {7'000'020}, {7'000'020}},
      {"sent 14.074123, read ten hertz away", 14'074'123, 10, {14'074'140, 14'074'140}, {14'074'000, 14'074'140}},
      {"a CI-V radio reads to the hertz", 14'074'123, 1, {14'074'123}, {14'074'123}},
      {"a CI-V radio one hertz away", 14'074'123, 1, {14'074'124, 14'074'124}, {14'074'000, 14'074'124}},
  };
  for (const Reads& c : cases) {
    FrequencyAgreement agreement;
    if (c.expected != 0) agreement.Expect(c.expected);
    Hertz taken = 14'074'000;
    for (size_t i = 0; i < c.reads.size(); ++i) {
      if (c.reads[i] == kNoFrequency) {
        agreement.Unanswered();
      } else if (agreement.Agrees(c.reads[i], taken, c.step)) {
        taken = c.reads[i];
      }
      EXPECT_EQ(taken, c.taken_after[i]) << c.name << ", read " << i;
    }
  }
}

TEST(FrequencyAgreement, PollingStartedAgainForgetsWhatWasHeld) {
  FrequencyAgreement agreement;
  EXPECT_FALSE(agreement.Agrees(7'040'000, 0, 10));
  EXPECT_TRUE(agreement.Holding());
  agreement.Reset();
  EXPECT_FALSE(agreement.Holding());
  EXPECT_FALSE(agreement.Agrees(7'040'000, 0, 10));
  EXPECT_TRUE(agreement.Agrees(7'040'000, 0, 10));
  EXPECT_FALSE(agreement.Holding());
}

}  // namespace
}  // namespace ks::rig
