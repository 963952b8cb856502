// Radios whose answers are records of a fixed length, coming late and in pieces at every
// poll rate: the timing of each answer (its delay, where it is cut and the gap between its
// pieces) is drawn from a fixed seed and played on virtual time. Whatever the timing, a
// reading is a record the radio sent; a radio whose answers never come whole is told.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "rig/protocol/families.h"
#include "rig/protocol/hex.h"
#include "tests/rig/late_poll.h"

namespace ks::testing {
namespace {

// The fixture's records are what the radios send: each, whole, reads as 14.074 MHz.
TEST(LateAnswers, EachFamilysRecordReadsWhole) {
  for (const auto& f : kFamilies) {
    if (f.status.empty()) continue;
    rig::RigReading reading{};
    std::uint8_t alternate = 1;
    const auto taken = rig::ParseReply(rig::FindRigFamily(f.family), rig::HexToBytes(f.status), {}, alternate, reading);
    EXPECT_TRUE(taken.frequency) << f.family;
    EXPECT_EQ(reading.hertz, 14'074'000) << f.family;
    EXPECT_EQ(reading.mode, "CW") << f.family;
    EXPECT_TRUE(rig::FixedLengthRecords(rig::FindRigFamily(f.family))) << f.family;
  }
}

// Every answer cut in two, 0 to 120 ms late, its pieces 5 to 80 ms apart: each contact
// logged meanwhile takes 14.074 or no frequency, never one read from pieces of two records.
TEST(LateAnswers, NoReadingIsMadeOfPiecesOfTwoRecords) {
  constexpr long kAnswers = 200;
  unsigned seed = 7411;
  for (const auto& f : kFamilies) {
    LatePoll poll(f);
    for (const auto& rate : kRates) {
      std::mt19937 draw(++seed);
      TimedLink& link = poll.Poll(rate, [&draw](const std::string& answer) {
        AnswerTiming t;
        t.delay_ms = static_cast<int>(draw() % 121);
        t.head = 1 + draw() % (answer.size() - 1);
        t.gap_ms = 5 + static_cast<int>(draw() % 76);
        return t;
      });
      poll.NextFrequency().clear();
      int readings = 0;
      std::string wrong;
      link.Run(kAnswers * (2 * rate.tick_ms + 2000), [&] {
        std::string& next = poll.NextFrequency();  // as a contact logged now would take it
        if (next.empty()) return;
        ++readings;
        if (next != kNextFrequency && wrong.empty()) wrong = next;
        next.clear();
      }, kAnswers);
      EXPECT_EQ(wrong, "") << f.family << " every " << rate.tick_ms << " ms";
      EXPECT_GT(readings, 0) << f.family << " every " << rate.tick_ms << " ms";
      EXPECT_GE(link.answers(), kAnswers) << f.family << " every " << rate.tick_ms << " ms";
    }
  }
}

// A radio whose every answer has a piece that comes after the read tick is never read: that
// is told after the main window's message, in words of its own, without a window; the first
// answer that comes whole is read and the notice goes.
TEST(LateAnswers, ARadioThatNeverAnswersWholeIsTold) {
  const struct {
    const char* name;
    AnswerTiming (*timing)(const std::string& answer, int tick_ms);
  } shapes[] = {
      {"late, in two pieces",
       [](const std::string& answer, int tick_ms) { return AnswerTiming{tick_ms + 20, answer.size() / 3 + 1, 40}; }},
      {"its tail late",
       [](const std::string& answer, int tick_ms) { return AnswerTiming{5, answer.size() / 3 + 1, tick_ms + 10}; }},
  };
  for (const auto& f : kFamilies) {
    LatePoll poll(f);
    const size_t boxes = poll.bench.dialogs().message_boxes.size();
    for (const auto& rate : kRates) {
      for (const auto& shape : shapes) {
        const std::string name = std::string(f.family) + " every " + std::to_string(rate.tick_ms) + " ms, " + shape.name;
        poll.Poll(rate, [&](const std::string& answer) { return shape.timing(answer, rate.tick_ms); });
        poll.NextFrequency().clear();
        poll.link->Run(30 * rate.tick_ms + 8000);
        EXPECT_EQ(poll.Notice(), RigControlfrm::kCutAnswersNotice) << name;
        EXPECT_EQ(poll.bench.Open().lblDialog.ToolTipText().rfind("Bytes come from the radio, but", 0), 0u) << name;
        EXPECT_EQ(poll.NextFrequency(), "") << name;
        EXPECT_EQ(poll.bench.dialogs().message_boxes.size(), boxes) << name;

        poll.link->Mend();
        poll.link->Run(6 * rate.tick_ms + 2000);
        EXPECT_EQ(poll.NextFrequency(), kNextFrequency) << name;
        EXPECT_EQ(poll.Notice(), "") << name;
      }
    }
  }
}

// A radio that fell silent, told as such, and then answers only in pieces is told anew as
// one whose answers never come whole.
TEST(LateAnswers, ASilenceThatTurnsOutToBeCutAnswersIsToldAnew) {
  const PollRate rate = kRates[1];
  bool cut = false;
  LatePoll poll(kFamilies[0]);
  poll.Poll(rate, [&](const std::string&) { return cut ? AnswerTiming{5, 2, rate.tick_ms} : AnswerTiming{}; });
  poll.link->Run(2000);
  ASSERT_EQ(poll.NextFrequency(), kNextFrequency);
  poll.bench.radio.silent = true;
  poll.link->Run(6000);
  ASSERT_EQ(poll.Notice(), RigControlfrm::kSilenceNotice);
  poll.NextFrequency().clear();
  poll.bench.radio.silent = false;
  cut = true;
  poll.link->Run(2000);
  EXPECT_EQ(poll.Notice(), RigControlfrm::kCutAnswersNotice);
  EXPECT_EQ(poll.NextFrequency(), "");
}

}  // namespace
}  // namespace ks::testing
