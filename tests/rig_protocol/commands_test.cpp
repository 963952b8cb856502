// The bytes of every family's poll requests and set commands.
#include <gtest/gtest.h>

#include "rig/protocol/families.h"
#include "rig/protocol/hex.h"

namespace ks::rig {
namespace {

// Turns the spaced hex of the expected Icom, Yaesu and Ten Tec bytes into raw bytes, so binary
// commands can be written readably in the tables below.
std::string Hex(std::string_view spaced) { return SpacedHexToBytes(spaced); }

// Preset request pairs shared by many cases: the first member is the frequency request (the poll
// messages print it as requests.freq), the second the mode request.
const RigRequests kKenwood{"FA;", "MD;"};
// The third byte of an Icom request is the address the set command reuses: the Omni VI row with a
// request of FE FE 04 sends to 04, and a request of only FE FE gives no command.
const RigRequests kIcom{"FE FE 64 E0 03 FD", "FE FE 64 E0 04 FD"};
const RigRequests kFTdx{"FA;", "MD0;"};

// One expected set-frequency command. vfo only matters for "Kenwood 2", whose IF; poll names no
// key, so 0 writes FA and 1 writes FB.
struct FrequencyCase {
  const char* family;
  RigRequests requests;
  Hertz hertz;
  std::string bytes;
  std::uint8_t vfo = 0;
};

// Kenwood pads the hertz to eleven digits (14'250'000 gives FA00014250000;), the FTdx9000 to
// eight, and the Orion writes them unpadded with a carriage return. A negative frequency clamps to
// zero, and kMostHertz widens the field past eleven. The Yaesu rows round to tens of hertz, a half
// going to the even ten: both 7'000'015 and 7'000'025 become 7'000'020.
TEST(SetFrequency, EachFamilySendsItsCommand) {
  // In the second row the key comes from the request: polling with FB; makes the command FB.
  const std::vector<FrequencyCase> cases = {
      {"Kenwood", kKenwood, 14'250'000, "FA00014250000;"},
      {"Kenwood", {"FB;", ""}, 7'200'000, "FB00007200000;"},
      {"Kenwood 2", {"IF;", ""}, 14'250'000, "FA00014250000;", 0},
      {"Kenwood 2", {"IF;", ""}, 14'250'000, "FB00014250000;", 1},
      {"Elecraft", {"", ""}, 14'250'000, "FA00014250000;"},
      {"Yaesu FTdx9000", kFTdx, 14'250'000, "FA14250000;"},
      {"Yaesu FTdx9000", kFTdx, 144'125'000, "FA144125000;"},
      {"Icom", kIcom, 14'250'000, Hex("FE FE 64 E0 05 00 00 25 14 00 FD")},
      {"Icom 735", kIcom, 7'040'000, Hex("FE FE 64 E0 05 00 00 04 07 00 FD")},
      {"Ten Tec Omni VI", {"FE FE 04 E0 03 FD", ""}, 3'500'000, Hex("FE FE 04 E0 05 00 00 50 03 00 FD")},
      {"Icom", {"FE FE", ""}, 14'250'000, ""},  // no address to send to
      {"Yaesu", {}, 14'250'000, Hex("01 42 50 00 01")},
      {"Yaesu", {}, 144'300'000, Hex("14 43 00 00 01")},
      {"Yaesu", {}, 500'000, Hex("00 05 00 00 01")},
      // Tens of hertz, a half ten to the even side.
      {"Yaesu", {}, 14'074'123, Hex("01 40 74 12 01")},
      {"Yaesu", {}, 7'000'015, Hex("00 70 00 02 01")},
      {"Yaesu", {}, 7'000'025, Hex("00 70 00 02 01")},
      {"Yaesu 890", {}, 14'250'000, Hex("00 50 42 01 0A")},
      {"Yaesu 990", {}, 14'250'000, Hex("00 50 42 01 0A")},
      {"Yaesu 1000 D", {}, 14'250'000, Hex("00 50 42 01 0A")},
      {"Yaesu 1000", {}, 14'250'000, Hex("00 50 42 01 0A")},
      {"Yaesu 757 GX II", {}, 14'250'000, Hex("00 50 42 01 0A")},
      {"Ten Tec Fnt Pnl", {}, 14'250'000, Hex("2A 41 00 D9 70 10 0D")},
      {"Ten Tec Orion", {}, 14'250'000, "*AF14250000\r"},
      {"Ten Tec Orion", {}, 7'023'500, "*AF7023500\r"},
      {"Ten Tec Orion", {}, 100'000, "*AF100000\r"},
      {"Ten Tec Pegasus", {}, 14'250'000, ""},
      {"Other", {}, 14'250'000, ""},
      {"None", {}, 14'250'000, ""},
      {"Kenwood", kKenwood, -1'000'000, "FA00000000000;"},
      {"Kenwood", kKenwood, kMostHertz, "FA999999999999999;"},
  };
  // Both sides go through HexDump, so a failure shows the bytes as hex rather than raw control
  // characters.
  for (const auto& c : cases) {
    EXPECT_EQ(HexDump(SetFrequencyCommand(FindRigFamily(c.family), c.hertz, c.requests, c.vfo)), HexDump(c.bytes))
        << c.family << " " << c.hertz;
  }
}

// Families keep their delays as fields; this test reads a few of them, plus the flag that lets
// Elecraft process events between its two waits.
TEST(SetFrequency, WaitsOfTheFamilies) {
  EXPECT_EQ(FindRigFamily("Yaesu 1000").wait_before_ms, 10);
  EXPECT_EQ(FindRigFamily("Icom").wait_before_ms, 140);
  EXPECT_EQ(FindRigFamily("Ten Tec Omni VI").second_wait_ms, 220);
  EXPECT_EQ(FindRigFamily("Elecraft").second_wait_ms, 1000);
  EXPECT_TRUE(FindRigFamily("Elecraft").events_between_waits);
  EXPECT_EQ(FindRigFamily("Kenwood").wait_before_ms, 205);
  EXPECT_EQ(RigFamilies().size(), 19u);
  EXPECT_EQ(FindRigFamily("kenwood").name, "None");  // names are exact
}

// Mode names are matched exactly, so the last row's lowercase "cw" gives no command.
struct ModeCase {
  const char* family;
  RigRequests requests;
  const char* mode;
  std::string bytes;
};

// An empty expectation covers a mode the family cannot set, such as CW-R on Kenwood or FSK on the
// FTdx9000, and families with no mode command at all, such as Icom 735, Orion and Front Panel.
TEST(SetMode, EachFamilySendsItsCommandOrNothing) {
  const std::vector<ModeCase> cases = {
      {"Kenwood", kKenwood, "CW", "MD3;"},     {"Kenwood 2", kKenwood, "LSB", "MD1;"},
      {"Elecraft", kKenwood, "FSK", "MD6;"},  {"Kenwood", kKenwood, "CW-R", ""},
      {"Yaesu FTdx9000", kFTdx, "CW", "MD03;"}, {"Yaesu FTdx9000", kFTdx, "CW-R", "MD07;"},
      {"Yaesu FTdx9000", kFTdx, "FSK", ""},
      {"Icom", kIcom, "CW", Hex("FE FE 64 E0 06 03 FD")}, {"Ten Tec Omni VI", kIcom, "RTTY-R", Hex("FE FE 64 E0 06 08 FD")},
      {"Icom", kIcom, "DIG", ""},
      {"Yaesu", {}, "USB", Hex("01 00 00 00 07")},  {"Yaesu", {}, "PKT", Hex("0C 00 00 00 07")},
      {"Yaesu", {}, "CW-R", ""},
      {"Yaesu 890", {}, "FM", Hex("00 00 00 06 0C")}, {"Yaesu 1000", {}, "CW-R", Hex("00 00 00 03 0C")},
      {"Yaesu 890", {}, "DIG", ""},
      {"Icom 735", kIcom, "CW", ""}, {"Ten Tec Orion", {}, "CW", ""}, {"Ten Tec Fnt Pnl", {}, "CW", ""},
      {"Kenwood", kKenwood, "cw", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexDump(SetModeCommand(FindRigFamily(c.family), c.mode, c.requests)), HexDump(c.bytes))
        << c.family << " " << c.mode;
  }
}

// alternate is the turn passed in and out. Families that ask for frequency and mode on separate
// turns flip it between 0 and 1, and the others leave it as it was.
struct PollCase {
  const char* family;
  RigRequests requests;
  std::uint8_t alternate_before;
  std::optional<PollRequest> request;  // the bytes, and whether they ask for the frequency
  std::uint8_t alternate_after;
  // Only "Other" uses this. When true, its spaced text is turned into bytes. When false, the two
  // requests are joined as typed, giving "3F 410D".
  bool convert_to_hex = false;
};

// Kenwood joins both requests in one write, and the Orion ends each with a carriage return. Bad
// hex returns nullopt and keeps the turn. A request too short to send returns an empty request but
// still advances the turn.
TEST(PollRequests, EachFamilyWritesItsRequests) {
  const std::vector<PollCase> cases = {
      {"Kenwood", kKenwood, 0, PollRequest{"FA;MD;", true}, 0},
      {"Kenwood 2", {"IF;", ""}, 0, PollRequest{"IF;", true}, 0},
      {"Kenwood", {"", ""}, 0, PollRequest{"", false}, 0},
      {"Kenwood", {"", "MD;"}, 0, PollRequest{"MD;", false}, 0},
      {"Icom", kIcom, 0, PollRequest{Hex("FE FE 64 E0 03 FD"), true}, 1},
      {"Icom", kIcom, 1, PollRequest{Hex("FE FE 64 E0 04 FD"), false}, 0},
      // Too short: skipped, and the turn moves on.
      {"Icom", {"FE FE 64 E0 03 F", "x"}, 0, PollRequest{"", false}, 1},
      {"Icom", {"FE FE 64 E0 0X FD", ""}, 0, std::nullopt, 0},
      {"Yaesu", {"00 00 00 00 03", ""}, 0, PollRequest{Hex("00 00 00 00 03"), true}, 0},
      {"Yaesu 890", {"00 00 00 02 10", "00 00 00 00 01"}, 1, PollRequest{Hex("00 00 00 02 10"), true}, 1},
      {"Yaesu FTdx9000", kFTdx, 0, PollRequest{"FA;", true}, 1},
      {"Yaesu FTdx9000", kFTdx, 1, PollRequest{"MD0;", false}, 0},
      {"Yaesu FTdx9000", {"F", ""}, 0, PollRequest{"", false}, 1},
      {"Ten Tec Fnt Pnl", {"3F 41 0D", "3F 4D 0D"}, 0, PollRequest{Hex("3F 41 0D"), true}, 1},
      {"Ten Tec Orion", {"?AF", "?RMM"}, 0, PollRequest{"?AF\r?RMM\r", true}, 0},
      {"Ten Tec Pegasus", {"x", "y"}, 0, PollRequest{"", false}, 0},
      {"None", kKenwood, 0, PollRequest{"", false}, 0},
      // Its replies are only shown: no request of it is a frequency request.
      {"Other", {"3F 41", "0D"}, 0, PollRequest{Hex("3F 41 0D"), false}, 0, true},
      {"Other", {"3F 41", "0D"}, 0, PollRequest{"3F 410D", false}, 0, false},
  };
  for (const auto& c : cases) {
    // The copy lets PollRequestBytes update the turn by reference, so the new value can be checked
    // against alternate_after.
    std::uint8_t alternate = c.alternate_before;
    auto request = PollRequestBytes(FindRigFamily(c.family), c.requests, alternate, c.convert_to_hex);
    EXPECT_EQ(request.has_value(), c.request.has_value()) << c.family << " " << c.requests.freq;
    // Contents are compared only when both sides hold a request, because the check above already
    // reports a mismatch in presence.
    if (request && c.request) {
      EXPECT_EQ(request->bytes, c.request->bytes) << c.family << " " << c.requests.freq;
      EXPECT_EQ(request->asks_frequency, c.request->asks_frequency) << c.family << " " << c.requests.freq;
    }
    EXPECT_EQ(alternate, c.alternate_after) << c.family << " " << c.requests.freq;
  }
}

// The request that asks the radio again for its frequency: the frequency request alone, as
// the family's send tick writes it.
TEST(FrequencyRequest, EachFamilyAsksWithItsFrequencyRequestAlone) {
  // nullopt means nothing is sent: the request is too short, its hex is bad, or the family
  // (Pegasus, Other, None) has no frequency request.
  const struct {
    const char* family;
    RigRequests requests;
    std::optional<std::string> bytes;
  } cases[] = {
      {"Kenwood", kKenwood, "FA;"},
      {"Elecraft", kKenwood, "FA;"},
      {"Kenwood 2", {"IF;", ""}, "IF;"},
      {"Yaesu FTdx9000", kFTdx, "FA;"},
      {"Ten Tec Orion", {"?AF", "?RMM"}, "?AF\r"},
      {"Icom", kIcom, Hex("FE FE 64 E0 03 FD")},
      {"Ten Tec Omni VI", {"FE FE 04 E0 03 FD", "FE FE 04 E0 04 FD"}, Hex("FE FE 04 E0 03 FD")},
      {"Ten Tec Fnt Pnl", {"3F 41 0D", "3F 4D 0D"}, Hex("3F 41 0D")},
      {"Yaesu", {"00 00 00 00 03", ""}, Hex("00 00 00 00 03")},
      {"Yaesu 890", {"00 00 00 02 10", ""}, Hex("00 00 00 02 10")},
      {"Icom", {"FE FE 64 E0 03 F", ""}, std::nullopt},  // too short to be sent
      {"Icom", {"FE FE 64 E0 0X FD", ""}, std::nullopt},
      {"Ten Tec Pegasus", {"x", "y"}, std::nullopt},
      {"Other", kKenwood, std::nullopt},
      {"None", kKenwood, std::nullopt},
  };
  for (const auto& c : cases) {
    // Comparing the optionals directly checks presence and bytes in one expectation.
    EXPECT_EQ(FrequencyRequestBytes(FindRigFamily(c.family), c.requests), c.bytes) << c.family;
  }
}

}  // namespace
}  // namespace ks::rig
