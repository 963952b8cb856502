// A radio line that is never quiet for a second: a stray byte every 0.4 s, as RF in the shack
// puts on a long cable, from just after a reading on, at several phases against the poll's
// ticks, on virtual time with the radio at the far end of a real pty. A line on which nothing
// whole is read is told as soon as a silent radio is; a radio that answers amid the noise is
// still read, and only ever as what it sent.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "logstore/log_store.h"
#include "platform/vb/constants.h"
#include "rig/protocol/families.h"
#include "tests/rig/late_poll.h"

namespace ks::testing {
namespace {

constexpr int kStrayEveryMs = 400;
const int kFirstStrayMs[] = {0, 30, 130, 275};  // after the reading: where the noise falls among the ticks

constexpr long long kNewHertz = 7040000;
constexpr const char* kNewFrequency = "7.040";

// A poll of `f` at `rate` whose radio answers whole and at once, just read.
struct ReadPoll {
  ReadPoll(const FixedLengthFamily& f, const PollRate& rate) : poll(f) {
    poll.Poll(rate, [](const std::string&) { return AnswerTiming{}; });
    for (int tick = 0; tick < 100 && poll.NextFrequency().empty(); ++tick) poll.link->Run(rate.tick_ms);
    // Confirmed between two ticks, the reading is followed by polls whose answers are on their
    // way: the poll runs on to the read tick of its next frequency request.
    const auto& family = rig::FindRigFamily(f.family);
    const bool alternates = family.poll == rig::PollStyle::kAlternateHex;
    RigControlfrm& rig = poll.bench.rig();
    for (int tick = 0; tick < 4 && (rig.PollPhase != 0 || (alternates && rig.PollAlternate != 1)); ++tick) {
      poll.link->Run(rate.tick_ms);
    }
    EXPECT_EQ(poll.NextFrequency(), kNextFrequency) << f.family;
    poll.NextFrequency().clear();
  }
  // Virtual milliseconds from now until the rig's notice shows, running at most `limit_ms`
  // (-1 if it never does); `check` runs after every event.
  std::int64_t MsUntilTold(std::int64_t limit_ms, const std::function<void()>& check = [] {}) {
    const std::int64_t start = Now();
    std::int64_t told = -1;
    poll.link->Run(limit_ms, [&] {
      if (told < 0 && !poll.Notice().empty()) told = Now() - start;
      check();
    });
    return told;
  }
  std::int64_t Now() { return poll.bench.headless().clock().TickMs(); }

  LatePoll poll;
};

std::string Name(const FixedLengthFamily& f, const PollRate& rate, int first_stray_ms) {
  return std::string(f.family) + " every " + std::to_string(rate.tick_ms) + " ms, first stray byte after " +
         std::to_string(first_stray_ms) + " ms";
}

// The radio falls silent amid the noise: every family at every rate is told, without a window,
// no later than the same radio falling silent on a quiet line, and nothing is read meanwhile.
TEST(NeverQuietLine, IsToldWithinTheTimeASilentRadioIs) {
  for (const auto& f : kFamilies) {
    for (const auto& rate : kRates) {
      const std::int64_t limit_ms = 30 * rate.tick_ms + 8000;
      ReadPoll quiet(f, rate);
      quiet.poll.bench.radio.silent = true;
      const std::int64_t silent_ms = quiet.MsUntilTold(limit_ms);
      ASSERT_GE(silent_ms, 0) << f.family << " every " << rate.tick_ms << " ms";
      ASSERT_EQ(quiet.poll.Notice(), RigControlfrm::kSilenceNotice);

      for (const int first : kFirstStrayMs) {
        const std::string name = Name(f, rate, first);
        ReadPoll noisy(f, rate);
        const size_t boxes = noisy.poll.bench.dialogs().message_boxes.size();
        noisy.poll.bench.radio.silent = true;
        noisy.poll.link->StrayBytes(kStrayEveryMs, first);
        const std::int64_t told_ms = noisy.MsUntilTold(limit_ms);
        EXPECT_GE(told_ms, 0) << name;
        EXPECT_LE(told_ms, silent_ms) << name;
        EXPECT_EQ(noisy.poll.Notice(), RigControlfrm::kCutAnswersNotice) << name;
        EXPECT_EQ(noisy.poll.NextFrequency(), "") << name;
        EXPECT_EQ(noisy.poll.bench.dialogs().message_boxes.size(), boxes) << name;
      }
    }
  }
}

// The radio goes to 7.040 MHz as the noise begins and answers at once. At the rates whose
// answers can come between two stray bytes it is read, and every reading after is 7.040; a contact
// logged after a reading is stored on 40 m. At the fastest rate it is read often enough that it
// is never told as a radio not read.
TEST(NeverQuietLine, ARadioAnsweringAmidTheNoiseIsRead) {
  for (const auto& f : kFamilies) {
    if (!f.status.empty()) continue;  // a status record of its own, at 14.074
    for (const auto& rate : kRates) {
      if (rate.tick_ms >= kStrayEveryMs) continue;  // every answer would have a stray byte in it
      for (const int first : kFirstStrayMs) {
        const std::string name = Name(f, rate, first);
        ReadPoll noisy(f, rate);
        noisy.poll.bench.radio.hertz = kNewHertz;
        noisy.poll.link->StrayBytes(kStrayEveryMs, first);
        int readings = 0;  // of 7.040; before the first, a mode answer restates 14.074
        std::string wrong;
        // A new frequency is taken when read twice: amid this noise that may take half a minute.
        const std::int64_t told_ms = noisy.MsUntilTold(6 * rig::SilenceWatch::kSilenceMs, [&] {
          std::string& next = noisy.poll.NextFrequency();  // as a contact logged now would take it
          if (next.empty()) return;
          if (next == kNewFrequency) ++readings;
          if (next != (readings > 0 ? kNewFrequency : kNextFrequency) && wrong.empty()) wrong = next;
          next.clear();
        });
        EXPECT_GT(readings, 0) << name;
        EXPECT_EQ(wrong, "") << name;
        if (&rate == &kRates[0]) {
          EXPECT_EQ(told_ms, -1) << name << ": told as not read";
        }

        for (int tick = 0; tick < 400 && noisy.poll.NextFrequency() != kNewFrequency; ++tick) {
          noisy.poll.link->Run(rate.tick_ms);
        }
        ASSERT_EQ(noisy.poll.NextFrequency(), kNewFrequency) << name;
        MainWindow& w = noisy.poll.bench.Open();
        w.txtCall.SetFocus();
        w.TypeText("k3xyz 42 y ");
        w.PressKey(vb::vbKeyReturn);
        const LogStore& store = noisy.poll.bench.app().State<LogStore>();
        ASSERT_EQ(store.QSOCount, 4) << name;
        EXPECT_EQ(store.Records[4].LogCall, "K3XYZ") << name;
        EXPECT_EQ(store.Records[4].LogBand, "40") << name;
        EXPECT_EQ(store.Records[4].LogFrequency, kNewFrequency) << name;
      }
    }
  }
}

// A radio told amid the noise comes back, still amid it: its first whole answer is read and
// the notice goes.
TEST(NeverQuietLine, TheNoticeGoesAtTheNextWholeAnswer) {
  const PollRate& fast = kRates[0];
  for (const int first : kFirstStrayMs) {
    const std::string name = Name(kFamilies[0], fast, first);
    ReadPoll noisy(kFamilies[0], fast);
    noisy.poll.bench.radio.silent = true;
    noisy.poll.link->StrayBytes(kStrayEveryMs, first);
    ASSERT_GE(noisy.MsUntilTold(30 * fast.tick_ms + 8000), 0) << name;
    noisy.poll.bench.radio.silent = false;
    noisy.poll.bench.radio.hertz = kNewHertz;
    noisy.poll.link->Run(rig::SilenceWatch::kSilenceMs);
    EXPECT_EQ(noisy.poll.NextFrequency(), kNewFrequency) << name;
    EXPECT_EQ(noisy.poll.Notice(), "") << name;
  }
}

}  // namespace
}  // namespace ks::testing
