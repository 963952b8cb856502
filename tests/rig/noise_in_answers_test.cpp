// Noise inside a radio's answers, on virtual time with the radio at the far end of a real
// pty: bytes that have the shape of an answer only in part (a Yaesu record with noise in
// front whose tail comes after the read tick; an Orion frequency field with a stray digit in
// it) are never taken, so no contact is stored on a frequency the radio never had; once the
// answers come clean a move of the radio is taken at its second read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "logstore/log_store.h"
#include "platform/vb/constants.h"
#include "tests/rig/late_poll.h"

namespace ks::testing {
namespace {

using Kind = SimulatedRadio::Kind;

struct NoiseInAnswers {
  const char* name;
  FixedLengthFamily family;
  long long hertz;
  const char* frequency;  // as a contact stores it
  std::function<std::string(const std::string&)> noise;
  AnswerTiming timing;
  const char* notice;  // told once nothing has been read for five seconds
  friend void PrintTo(const NoiseInAnswers& c, std::ostream* os) { *os << c.name; }
};

// "8" and "2" in front of every answer: read with its first three bytes, 38 32 01 40 74.
std::string NoiseInFront(const std::string& answer) { return "82" + answer; }

// A stray digit (1, 5, 4 in turn) inside the Orion's frequency field, after its sixth character.
std::string StrayDigitInField(const std::string& answer) {
  static int turn = 0;
  if (answer.rfind("@AF", 0) != 0) return answer;
  return answer.substr(0, 9) + "154"[turn++ % 3] + answer.substr(9);
}

// Noise in front of a record whose last byte is a mode (14.000 MHz, 01 40 00 00 02), different
// each time: 38 32 01 40 00 and 35 31 01 40 00 read as 383.20140 and 353.10140 MHz.
std::string ChangingNoiseInFront(const std::string& answer) {
  static int turn = 0;
  return (turn++ % 2 == 0 ? "82" : "51") + answer;
}

class NoisyAnswers : public ::testing::TestWithParam<NoiseInAnswers> {};

TEST_P(NoisyAnswers, AreNeverStoredOnAContactAndTheRadiosMoveIsTakenWhenTheyComeClean) {
  const NoiseInAnswers& c = GetParam();
  LatePoll poll(c.family);
  poll.bench.radio.hertz = c.hertz;
  const PollRate& rate = kRates[1];  // a tick every 250 ms
  TimedLink& link = poll.Poll(rate, [](const std::string&) { return AnswerTiming{}; });
  link.Run(3000);
  ASSERT_EQ(poll.NextFrequency(), c.frequency) << "the radio is read while its answers come clean";
  const std::size_t boxes = poll.bench.dialogs().message_boxes.size();
  MainWindow& w = poll.bench.Open();

  poll.bench.radio.line_noise = c.noise;
  link.Retime([&](const std::string&) { return c.timing; });
  const LogStore& store = poll.bench.app().State<LogStore>();
  // What a contact logged now would store: the radio's frequency, or nothing once a contact
  // has taken it and no answer has been read since.
  auto stored_right = [&](const std::string& frequency) { return frequency == c.frequency || frequency.empty(); };
  std::string wrong;
  for (int contact = 0; contact < 4; ++contact) {
    link.Run(2000, [&] {
      if (!stored_right(poll.NextFrequency()) && wrong.empty()) wrong = poll.NextFrequency();
    });
    w.txtCall.SetFocus();
    w.TypeText(std::string("k3xy") + static_cast<char>('a' + contact) + " 42 y ");
    w.PressKey(vb::vbKeyReturn);
    ASSERT_EQ(store.QSOCount, 4 + contact) << c.name;
    const std::string& stored = store.Records[static_cast<size_t>(store.QSOCount)].LogFrequency;
    EXPECT_TRUE(stored_right(stored)) << c.name << ": stored on " << stored;
    if (contact == 0) {
      EXPECT_EQ(stored, c.frequency) << c.name;
    }
  }
  EXPECT_EQ(wrong, "") << c.name;
  EXPECT_EQ(poll.Notice(), c.notice) << c.name;
  EXPECT_EQ(poll.bench.dialogs().message_boxes.size(), boxes) << c.name;

  poll.bench.radio.line_noise = nullptr;  // clean again, and the radio moves to 40 m
  link.Mend();
  poll.bench.radio.hertz = 7040000;
  link.Run(3000);
  EXPECT_EQ(poll.NextFrequency(), "7.040") << c.name;
  EXPECT_EQ(poll.Notice(), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Families, NoisyAnswers,
    ::testing::Values(
        // The answer comes 100 ms after its request, its last two bytes 300 ms later, after
        // the read tick.
        NoiseInAnswers{"YaesuNoiseInFrontTailLate", kFamilies[0], 14074000, "14.074", NoiseInFront,
                       AnswerTiming{100, 5, 300}, RigControlfrm::kCutAnswersNotice},
        NoiseInAnswers{"YaesuChangingNoiseInFrontModeByteLast", kFamilies[0], 14000000, "14.000",
                       ChangingNoiseInFront, AnswerTiming{100, 5, 300}, RigControlfrm::kCutAnswersNotice},
        NoiseInAnswers{"OrionStrayDigitInTheFrequencyField",
                       {"Ten Tec Orion", Kind::kOrion, "?AF", "?RMM", ""}, 14074000, "14.074", StrayDigitInField,
                       AnswerTiming{}, RigControlfrm::kSilenceNotice}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ks::testing
