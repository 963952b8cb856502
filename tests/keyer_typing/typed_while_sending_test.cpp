// Keys typed while a Morse message is sent are taken between its characters, whatever started
// or changed the message: each contact is stored before another character begins after its
// Enter, while the message goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/keyer_typing/sending_bench.h"

namespace ks::testing {
namespace {

// Messages of 20 characters and more: some 5 s at 40 WPM, under way when the keys behind them come.
const std::string kLong = "TEST TEST TEST TEST TEST TEST";

struct SendingCase {
  const char* name;
  std::vector<std::pair<int, std::string>> messages;
  std::string typed;  // KeysOf
  std::vector<std::string> calls;
  std::vector<bool> keyed_after;  // for each contact: a message still keyed after it was stored
  bool in_state = false;          // the in-state main window, else the out-of-state one
};

void PrintTo(const SendingCase& c, std::ostream* os) { *os << c.name; }

class TypedWhileSending : public ::testing::TestWithParam<SendingCase> {
 protected:
  SendingBench bench;
};

TEST_P(TypedWhileSending, EachContactIsStoredBeforeAnotherCharacterBegins) {
  const SendingCase& c = GetParam();
  bench.settings().OutOfState = c.in_state ? 0 : 1;
  bench.OpenWithKeyer(c.messages);
  bench.Type(c.typed);
  std::vector<std::string> calls;
  for (const LogRecord& r : bench.Contacts()) calls.push_back(r.LogCall);
  ASSERT_EQ(calls, c.calls);
  ASSERT_EQ(bench.Entered().size(), c.calls.size());
  for (std::size_t i = 0; i < c.calls.size(); ++i) {
    SCOPED_TRACE(c.calls[i]);
    // The character in hand when the key came is finished first; none begins before the
    // contact is stored.
    EXPECT_EQ(bench.CharactersBegunBetween(bench.Entered()[i], bench.Stored()[i]), 0)
        << "Enter at " << bench.Entered()[i] << " ms, stored at " << bench.Stored()[i] << " ms";
    EXPECT_EQ(bench.KeyedAfter(bench.Stored()[i]), c.keyed_after[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Nesting, TypedWhileSending,
    ::testing::Values(
        // F4 comes while F1 is sent and replaces it, the second F4 replaces the first: each
        // sender runs inside the one before, and the keys behind it come in between characters.
        SendingCase{"AnFKeyReplacesTheMessageBeingSent",
                    {{1, kLong}, {4, kLong}},
                    "{F1}k1ab 5 york|{F4}k2ac 6 york|{F4}k3ad 7 york|",
                    {"K1AB", "K2AC", "K3AD"},
                    {true, true, true}},
        // Esc empties what was still to be sent, and leaves the line being typed as it is: the
        // message stops after the character in hand, the contact goes on.
        SendingCase{"EscStopsTheMessage",
                    {{1, kLong}, {4, kLong}},
                    "{F1}k1ab 5 york|{F4}k2ac 6{Esc} york|",
                    {"K1AB", "K2AC"},
                    {true, false}},
        // F3 replaces F1's message, and its "!" logs the contact in the call box as it is
        // reached, inside the sender, with the keys typed behind F3 coming in meanwhile.
        SendingCase{"AnExclamationMarkLogsBetweenCharacters",
                    {{1, kLong}, {3, "!TU " + kLong}},
                    "{F1}k1ab 5 york{F3!}k2ac 6 york|",
                    {"K1AB", "K2AC"},
                    {true, true}},
        // Keyboard CW: the characters typed go to the sender already running; F12 ends the mode
        // and the contacts typed behind it go in while they are sent.
        SendingCase{"KeyboardCW",
                    {},
                    "{F12}test test test test{F12}k1ab 5 york|k2ac 6 york|k3ad 7 york|",
                    {"K1AB", "K2AC", "K3AD"},
                    {true, true, true}},
        // An F-key typed right behind a contact, and the F-key's message replaced in turn.
        SendingCase{"FKeysBehindEveryContact",
                    {{1, kLong}, {2, kLong}, {4, kLong}},
                    "{F1}k1ab 5 york|{F2}k2ac 6 york|{F4}k3ad 7 york|{F1}k4ae 8 york|",
                    {"K1AB", "K2AC", "K3AD", "K4AE"},
                    {true, true, true, true}},
        // The in-state window logs its contacts the same way.
        SendingCase{"InTheInStateWindow",
                    {{1, kLong}, {4, kLong}},
                    "{F1}w1ba 8 me|{F4}w2bb 9 me|{F4}w3bc 10 me|",
                    {"W1BA", "W2BB", "W3BC"},
                    {true, true, true},
                    true}),
    [](const ::testing::TestParamInfo<SendingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ks::testing
