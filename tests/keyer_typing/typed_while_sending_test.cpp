// Keys typed while a Morse message is sent are taken between its characters, whatever started
// or changed the message, in either main window: each contact is stored before another
// character begins after its Enter, while the message goes on. A message key struck meanwhile
// replaces the message in the sender under way, however many come; one handled in a modal
// window opened meanwhile is sent by a sender of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "tests/keyer_typing/sending_bench.h"

namespace ks::testing {
namespace {

// Messages of 20 characters and more: some 5 s at 40 WPM, under way when the keys behind them come.
const std::string kLong = "TEST TEST TEST TEST TEST TEST";

struct SendingCase {
  const char* name;
  std::vector<std::pair<int, std::string>> messages;
  std::string typed;  // KeysOf, with "@n" for contact n as the window takes it (ContactTyped)
  std::vector<int> contacts;      // the contacts stored, in order
  std::vector<bool> keyed_after;  // for each contact: a message still keyed after it was stored
};

void PrintTo(const SendingCase& c, std::ostream* os) { *os << c.name; }

// `typed` with each "@n" written out as contact n.
std::string WithContacts(const std::string& typed, bool in_state) {
  std::string out;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] != '@') {
      out += typed[i];
      continue;
    }
    std::size_t digits = 0;
    const int n = std::stoi(typed.substr(i + 1), &digits);
    out += ContactTyped(n, in_state);
    i += digits;
  }
  return out;
}

class TypedWhileSending : public ::testing::TestWithParam<std::tuple<SendingCase, bool>> {
 protected:
  SendingBench bench;
};

TEST_P(TypedWhileSending, EachContactIsStoredBeforeAnotherCharacterBegins) {
  const auto& [c, in_state] = GetParam();
  bench.settings().OutOfState = in_state ? 0 : 1;
  bench.OpenWithKeyer(c.messages);
  bench.Type(WithContacts(c.typed, in_state));
  std::vector<std::string> calls, want;
  for (const LogRecord& r : bench.Contacts()) calls.push_back(r.LogCall);
  for (int n : c.contacts) want.push_back(ContactCall(n));
  ASSERT_EQ(calls, want);
  ASSERT_EQ(bench.Entered().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i]);
    // The character in hand when the key came is finished first; none begins before the
    // contact is stored.
    EXPECT_EQ(bench.CharactersBegunBetween(bench.Entered()[i], bench.Stored()[i]), 0)
        << "Enter at " << bench.Entered()[i] << " ms, stored at " << bench.Stored()[i] << " ms";
    EXPECT_EQ(bench.KeyedAfter(bench.Stored()[i]), c.keyed_after[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Nesting, TypedWhileSending,
    ::testing::Combine(
        ::testing::Values(
            // F4 comes while F1 is sent and replaces it, the second F4 replaces the first, in the
            // sender under way, and the keys behind each come in between characters.
            SendingCase{"AnFKeyReplacesTheMessageBeingSent",
                        {{1, kLong}, {4, kLong}},
                        "{F1}@1|{F4}@2|{F4}@3|",
                        {1, 2, 3},
                        {true, true, true}},
            // Every message key, each typed right behind a contact and replacing the message
            // before it (F10 is the key that the menu bar would otherwise take).
            SendingCase{"EveryFKeyBehindAContact",
                        {{1, kLong}, {2, kLong}, {3, kLong}, {4, kLong}, {5, kLong}, {6, kLong}, {7, kLong},
                         {8, kLong}, {9, kLong}, {10, kLong}, {11, kLong}},
                        "{F1}@1|{F2}@2|{F3}@3|{F4}@4|{F5}@5|{F6}@6|{F7}@7|{F8}@8|{F9}@9|{F10}@10|{F11}@11|",
                        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                        {true, true, true, true, true, true, true, true, true, true, true}},
            // Esc empties what was still to be sent and leaves the line being typed as it is: the
            // message stops after the character in hand, and the contact's Enter logs it.
            SendingCase{"EscStopsTheMessage",
                        {{1, kLong}, {4, kLong}},
                        "{F1}@1|{F4}@2|@3{Esc}|",
                        {1, 2, 3},
                        {true, true, false}},
            // F3 replaces F1's message, and its "!" logs the contact in the call box as it is
            // reached, inside the sender, with the keys typed behind F3 coming in meanwhile.
            SendingCase{"AnExclamationMarkLogsBetweenCharacters",
                        {{1, kLong}, {3, "!TU " + kLong}, {4, kLong}},
                        "{F1}@1|{F4}@2{F3!}@3|",
                        {1, 2, 3},
                        {true, true, true}},
            // Keyboard CW: the characters typed go to the sender already running; F12 ends the
            // mode and the contacts typed behind it go in while they are sent.
            SendingCase{"KeyboardCW", {}, "{F12}test test test test{F12}@1|@2|@3|", {1, 2, 3}, {true, true, true}},
            // An F-key replaces the keyboard CW being sent, inside its sender; keyboard CW typed
            // then joins the F-key's message, and the contacts go in between the characters.
            SendingCase{"KeyboardCWAndAnFKeyNest",
                        {{2, kLong}},
                        "{F12}test test{F2}{F12}@1|@2|{F12}cq cq{F12}@3|",
                        {1, 2, 3},
                        {true, true, true}},
            // Esc stops F1's message and keyboard CW typed right behind joins the sender being
            // stopped, which sends it on; the contact behind goes in meanwhile.
            SendingCase{"KeyboardCWBehindEsc",
                        {{1, kLong}},
                        "{F1}@1|@2|{Esc}{F12}cq test{F12}@3|",
                        {1, 2, 3},
                        {true, true, true}}),
        ::testing::Values(false, true)),
    [](const ::testing::TestParamInfo<std::tuple<SendingCase, bool>>& info) {
      return std::string(std::get<0>(info.param).name) + WindowSuffix(std::get<1>(info.param));
    });

// Thousands of message keys that come in at once while a message is sent (a burst typed ahead
// of a stopped program, a key held down) each replace the message in the sender under way: no
// sender starts inside another, so the stack stays where it was, and the message is sent once,
// whole, after the character in hand when they came. The contact behind them is stored.
TEST(MessageKeyBurst, ThousandsOfMessageKeysWhileSendingStartNoSenderInsideAnother) {
  SendingBench bench;
  bench.OpenWithKeyer({{1, "TEST"}});
  const KeyingState& keying = bench.app().State<KeyingState>();
  int most_senders = 0;
  std::uintptr_t shallowest = 0, deepest = UINTPTR_MAX;  // the stack grows down
  bench.meanwhile = [&](double) {
    most_senders = std::max(most_senders, keying.CWDrains);
    const auto at = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    shallowest = std::max(shallowest, at);
    deepest = std::min(deepest, at);
  };
  std::string typed;
  for (int i = 0; i < 3000; ++i) typed += "{F1}";
  bench.Type(typed + ContactTyped(1, false) + "|", 0);
  EXPECT_EQ(most_senders, 1);
  EXPECT_LT(shallowest - deepest, 64u * 1024) << "bytes of stack between the shallowest key and the deepest";
  EXPECT_EQ(bench.CharacterStarts().size(), 1u + 4u) << "T, then TEST once";
  ASSERT_EQ(bench.Contacts().size(), 1u);
  EXPECT_EQ(bench.Contacts()[0].LogCall, ContactCall(1));
}

// The CW window opened from the menu while a message is sent (Options > Transmit > CW Setup, an
// event let in between two characters) is modal: the sender beneath it waits until it closes.
// Its Test button sends the F9 message with a sender of its own, keyed while the window is up,
// and the message beneath, replaced by it, does not go on once the window has closed.
TEST(MessageKeyInAModalWindow, TheCWWindowsTestIsKeyedWhileTheWindowIsUpOverAMessageBeingSent) {
  SendingBench bench;
  MainWindow& w = bench.OpenWithKeyer({{1, kLong}, {9, "VVV"}});
  CWFrm& cw = bench.app().Get<CWFrm>();
  constexpr int kVVVKeyDowns = 12;  // three dits and a dah, three times
  double tested_at = -1, closed_at = -1;
  bench.headless().loop().ScriptModal("CWFrm", [&](forms::Form&) {
    tested_at = bench.Now();
    cw.Command4.ClickBy();
    closed_at = bench.Now();
    cw.CloseBy();
  });
  bool chosen = false;
  bench.meanwhile = [&](double now_ms) {
    if (chosen || now_ms < 1000) return;
    chosen = true;
    w.mnuCW.ChooseBy();
  };
  bench.Type("{F1}");
  ASSERT_GE(tested_at, 0) << "the CW window did not come up";
  EXPECT_GT(bench.KeyDownsBetween(0, tested_at), 0) << "F1's message was under way";
  EXPECT_EQ(bench.KeyDownsBetween(tested_at, closed_at), kVVVKeyDowns) << "VVV, keyed while the CW window is up";
  EXPECT_EQ(bench.KeyDownsBetween(closed_at, bench.Now() + 1), 0) << "keyed once the window closed";
}

}  // namespace
}  // namespace ks::testing
