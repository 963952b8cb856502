// A new frequency is taken when the next frequency read gives the same; a read of the one
// last taken drops what was held; the frequency the program sent the radio to is taken at once.
#include <gtest/gtest.h>

#include <vector>

#include "rig/control/frequency_agreement.h"

namespace ks::rig {
namespace {

struct Reads {
  const char* name;
  float expected = 0;              // sent the radio there first (0: nothing)
  std::vector<float> reads;        // in turn, from 14.074 taken
  std::vector<float> taken_after;  // the frequency taken after each read
};

TEST(FrequencyAgreement, TakesANewFrequencyWhenTwoReadsAgree) {
  const Reads cases[] = {
      {"the same frequency", 0, {14.074f, 14.074f}, {14.074f, 14.074f}},
      {"a move, read twice", 0, {7.04f, 7.04f}, {14.074f, 7.04f}},
      {"noise, then the radio", 0, {383.201f, 14.074f, 383.201f}, {14.074f, 14.074f, 14.074f}},
      {"two different noises", 0, {383.201f, 890.141f, 383.201f}, {14.074f, 14.074f, 14.074f}},
      {"noise between the reads of a move", 0, {7.04f, 140.741f, 7.04f, 7.04f}, {14.074f, 14.074f, 14.074f, 7.04f}},
      {"sent there by the program", 7.04f, {7.04f}, {7.04f}},
      {"sent there, the radio elsewhere", 7.04f, {21.3f, 21.3f}, {14.074f, 21.3f}},
  };
  for (const Reads& c : cases) {
    FrequencyAgreement agreement;
    if (c.expected != 0) agreement.Expect(c.expected);
    float taken = 14.074f;
    for (size_t i = 0; i < c.reads.size(); ++i) {
      if (agreement.Agrees(c.reads[i], taken)) taken = c.reads[i];
      EXPECT_FLOAT_EQ(taken, c.taken_after[i]) << c.name << ", read " << i;
    }
  }
}

TEST(FrequencyAgreement, PollingStartedAgainForgetsWhatWasHeld) {
  FrequencyAgreement agreement;
  EXPECT_FALSE(agreement.Agrees(7.04f, 0));
  agreement.Reset();
  EXPECT_FALSE(agreement.Agrees(7.04f, 0));
  EXPECT_TRUE(agreement.Agrees(7.04f, 0));
}

}  // namespace
}  // namespace ks::rig
