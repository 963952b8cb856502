// The WinKeyer's protocol against a simulated keyer on a pseudo-terminal: the open with its
// echo test and version, each command's bytes, the status the keyer reports, and bytes the
// keyer sends that mean nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/io/serial_port.h"
#include "platform/io/settings_store.h"
#include "platform/io/winkeyer.h"
#include "tests/keying/simulated_winkeyer.h"
#include "tests/support/temp_dir.h"

namespace ks::testing {
namespace {

// The port number stored in the settings and handed to each Open, so the keyer's port resolves to
// the simulator's pseudo-terminal.
constexpr int kPort = 7;

class WinKeyerProtocol : public ::testing::Test {
 protected:
  // A keyer object whose port kPort is the simulator's line.
  std::unique_ptr<io::WinKeyer> KeyerOn(const std::string& device) {
    // Maps Port7 to the simulator's slave device; KeyerLine reads the same store to find the
    // simulator plugged in at that path.
    store.SaveSetting("Keystone", "SerialPorts", "Port" + std::to_string(kPort), device);
    return std::make_unique<io::WinKeyer>(std::make_unique<KeyerLine>(io::MakePosixSerialPort(store), store), 200);
  }
  TempDir dir;
  // Declared after `dir` so the directory exists before the store is built on its path; members
  // initialise in declaration order.
  io::IniSettingsStore store{dir.path()};
};

TEST_F(WinKeyerProtocol, OpenChecksTheEchoThenOpensTheHostSessionAndGivesTheVersion) {
  SimulatedWinKeyer sim;
  auto keyer = KeyerOn(sim.SlavePath());
  std::uint8_t version = 0;
  EXPECT_EQ(keyer->Open(version, kPort), io::kWinKeySuccess);
  EXPECT_EQ(version, 31);
  // Waits for the five bytes of the echo test (00 04 55) and the host open (00 02).
  EXPECT_EQ(Hex(sim.Received(5)), "00 04 55 00 02");
  // A second open adds no bytes to the line: after Close only 00 03 follows the first five.
  EXPECT_EQ(keyer->Open(version, kPort), io::kWinKeyAlreadyOpen);
  keyer->Close();
  EXPECT_EQ(Hex(sim.Received(7)), "00 04 55 00 02 00 03");
  EXPECT_FALSE(keyer->IsOpen());
}

TEST_F(WinKeyerProtocol, OpenSaysWhyNoKeyerAnswered) {
  const struct {
    SimulatedWinKeyer::Behaviour behaviour;
    int status;
  } cases[] = {{SimulatedWinKeyer::Behaviour::Mute, io::kWinKeyNoEchoResponse},
               {SimulatedWinKeyer::Behaviour::WrongEcho, io::kWinKeyEchoMismatch}};
  for (const auto& c : cases) {
    SimulatedWinKeyer sim(c.behaviour);
    auto keyer = KeyerOn(sim.SlavePath());
    std::uint8_t version = 0;
    // Mute answers nothing, so no echo comes; WrongEcho returns 0x55 + 1 = 0x56, which does not
    // match.
    EXPECT_EQ(keyer->Open(version, kPort), c.status);
    EXPECT_EQ(version, 0);
    EXPECT_FALSE(keyer->IsOpen());
  }
  // A path in the temporary folder that is never created, so the port itself cannot be opened.
  auto keyer = KeyerOn((dir.path() / "no-such-tty").string());
  std::uint8_t version = 0;
  EXPECT_EQ(keyer->Open(version, kPort), io::kWinKeyComOpenFailed);
}

TEST_F(WinKeyerProtocol, EachCommandsBytes) {
  SimulatedWinKeyer sim;
  auto keyer = KeyerOn(sim.SlavePath());
  std::uint8_t version = 0;
  ASSERT_EQ(keyer->Open(version, kPort), io::kWinKeySuccess);
  const struct {
    std::function<void(io::WinKeyer&)> call;
    const char* bytes;
  } cases[] = {
      {[](io::WinKeyer& k) { k.Wpm(25); }, "02 19"},       {[](io::WinKeyer& k) { k.Weight(45); }, "03 2D"},
      {[](io::WinKeyer& k) { k.LeadTail(3, 12); }, "04 03 0C"}, {[](io::WinKeyer& k) { k.Ratio(50); }, "17 32"},
      {[](io::WinKeyer& k) { k.PinConfig(6); }, "09 06"},  {[](io::WinKeyer& k) { k.SetMode(16); }, "0E 10"},
      {[](io::WinKeyer& k) { k.ClearBuffer(); }, "0A"},    {[](io::WinKeyer& k) { k.Backspace(); }, "08"},
      // Control codes and command bytes in a message never reach the keyer.
      {[](io::WinKeyer& k) { k.Char('\x0A'); k.Char('\x02'); k.Char('|'); k.Char('K'); }, "4B"},
      {[](io::WinKeyer& k) { k.GetStatus(); k.ClearBuffer(); }, "0A"},
  };
  // Starts after the open's five bytes, so each case compares only what its own call wrote.
  std::size_t seen = sim.Received(5).size();
  for (const auto& c : cases) {
    c.call(*keyer);
    const std::string expected = c.bytes;
    // Bytes counted from the hex text: "04 03 0C" is 8 characters, (8 + 1) / 3 = 3 bytes.
    const std::size_t count = (expected.size() + 1) / 3;
    const std::string all = sim.Received(seen + count);
    EXPECT_EQ(Hex(all.substr(seen)), expected);
    seen = all.size();
  }
}

TEST_F(WinKeyerProtocol, TheStatusFollowsWhatTheKeyerReports) {
  SimulatedWinKeyer sim;
  auto keyer = KeyerOn(sim.SlavePath());
  std::uint8_t version = 0;
  ASSERT_EQ(keyer->Open(version, kPort), io::kWinKeySuccess);
  EXPECT_EQ(keyer->GetStatus(), 0);
  // The simulator answers 'E' inside the write with C4, 45 and C0, so the status is idle again and
  // two status bytes have been counted; the echo is not.
  keyer->Char('E');
  // The keyer reports busy, echoes the character and reports idle: then it is idle again.
  EXPECT_EQ(keyer->GetStatus(), 0);
  EXPECT_EQ(keyer->StatusesSeen(), 2);
}

TEST_F(WinKeyerProtocol, AFullKeyerSaysSoAndAnUnpluggedOneFails) {
  SimulatedWinKeyer sim(SimulatedWinKeyer::Behaviour::FullThenSilent);
  auto keyer = KeyerOn(sim.SlavePath());
  std::uint8_t version = 0;
  ASSERT_EQ(keyer->Open(version, kPort), io::kWinKeySuccess);
  // FullThenSilent answers the host open with the version and C5, so the keyer is full right after
  // the open.
  EXPECT_EQ(keyer->GetStatus(), io::kWinKeyFull);
  sim.Unplug();
  keyer->GetStatus();
  keyer->Char('A');
  // With the simulator's end of the line closed, the later calls leave a failure text.
  EXPECT_FALSE(keyer->Failure().empty());
}

TEST(WinKeyerDecode, OnlyStatusBytesChangeTheState) {
  const struct {
    std::string bytes;
    bool busy, full;
    int statuses;
  } cases[] = {
      {"", false, false, 0},
      {"\xC4", true, false, 1},
      {"\xC5", true, true, 1},
      {"\xC4\xC0", false, false, 2},
      {"\x80\xBF\x41\x7F", false, false, 0},      // speed pot and echoes
      {"\xE7\xFF\xF0", false, false, 0},          // no status byte starts with 111
      {std::string("\x00\xC4", 2), true, false, 1},
  };
  for (const auto& c : cases) {
    io::winkey::KeyerState state;
    // Each case decodes into a fresh state, so the counts come only from that case's bytes, taken
    // in order.
    io::winkey::Decode(c.bytes, state);
    EXPECT_EQ(state.busy, c.busy) << Hex(c.bytes);
    EXPECT_EQ(state.full, c.full) << Hex(c.bytes);
    EXPECT_EQ(state.statuses, c.statuses) << Hex(c.bytes);
  }
}

}  // namespace
}  // namespace ks::testing
