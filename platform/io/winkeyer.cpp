/*
 * Builds the byte strings of the keyer's commands, folds the bytes it sends back into a
 * KeyerState, and drives one keyer through a SerialPort. Open must come first: it discards stale
 * input, runs the echo test and opens the host session, whose answer is the version. GetStatus
 * polls the port and, through handed_over_ and saw_busy_, reports busy from the moment a character
 * is queued until the keyer has said busy and then idle.
 */
#include "platform/io/winkeyer.h"

#include <chrono>
#include <string_view>
#include <thread>

#include "platform/io/serial_port.h"

namespace ks::io {
namespace winkey {
namespace {

// Admin codes, each sent after kAdmin; the codes below are the first byte of an immediate command.
constexpr char kAdmin = 0x00;
constexpr char kAdminOpen = 0x02;
constexpr char kAdminClose = 0x03;
constexpr char kAdminEcho = 0x04;

constexpr char kSetSpeed = 0x02;
constexpr char kSetWeight = 0x03;
constexpr char kSetLeadTail = 0x04;
constexpr char kBackspace = 0x08;
constexpr char kSetPinConfig = 0x09;
constexpr char kClearBuffer = 0x0A;
constexpr char kSetMode = 0x0E;
constexpr char kSetRatio = 0x17;
constexpr char kMergeLetters = 0x1B;

// Bits of a status byte.
constexpr std::uint8_t kStatusXoff = 0x01;
constexpr std::uint8_t kStatusBusy = 0x04;

// Each value is cast to char, so values above 0x7F can be listed without a narrowing error in a
// braced char list.
std::string Bytes(std::initializer_list<std::uint8_t> values) {
  std::string out;
  for (std::uint8_t v : values) out += static_cast<char>(v);
  return out;
}

}  // namespace

// The braced list keeps the 0x00 byte as the first of two characters rather than ending the string
// there.
std::string HostOpen() { return {kAdmin, kAdminOpen}; }
std::string HostClose() { return {kAdmin, kAdminClose}; }
std::string EchoTest(std::uint8_t value) { return Bytes({0x00, kAdminEcho, value}); }
std::string Speed(std::uint8_t wpm) { return Bytes({kSetSpeed, wpm}); }
std::string Weight(std::uint8_t weight) { return Bytes({kSetWeight, weight}); }
std::string LeadTail(std::uint8_t lead_in, std::uint8_t tail) { return Bytes({kSetLeadTail, lead_in, tail}); }
std::string Ratio(std::uint8_t ratio) { return Bytes({kSetRatio, ratio}); }
std::string PinConfig(std::uint8_t config) { return Bytes({kSetPinConfig, config}); }
std::string Mode(std::uint8_t mode) { return Bytes({kSetMode, mode}); }
std::string ClearBuffer() { return {kClearBuffer}; }
std::string Backspace() { return {kBackspace}; }
std::string MergeLetters(char first, char second) { return {kMergeLetters, first, second}; }

bool IsStatusByte(std::uint8_t b) { return (b & 0xE0) == 0xC0; }
bool IsPotByte(std::uint8_t b) { return (b & 0xC0) == 0x80; }

void Decode(std::string_view bytes, KeyerState& state) {
  for (char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    if (IsStatusByte(b)) {
      state.busy = (b & kStatusBusy) != 0;
      state.full = (b & kStatusXoff) != 0;
      ++state.statuses;
    } else if ((b & 0x80) == 0) {
      ++state.echoes;
    }
    // The speed pot's bytes and anything else are passed over.
  }
}

bool IsKeyable(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ') return true;
  return std::string_view("\"$'()+,-./:;=?@!&_").find(c) != std::string_view::npos;
}

std::string CharacterBytes(char c) {
  switch (c) {
    case '[': return MergeLetters('A', 'R');
    case ']': return MergeLetters('S', 'K');
    case '\\': return MergeLetters('C', 'L');
    default: return IsKeyable(c) ? std::string(1, c) : std::string();
  }
}

void SilenceWatch::Start(const KeyerState& state, double now_ms) {
  heard_ = state.statuses;
  since_ms_ = now_ms;
  silent_ = false;
}

SilenceWatch::Event SilenceWatch::Update(const KeyerState& state, double now_ms) {
  // Any new status byte restarts the count, and it is Answered only when Silent was already told:
  // Start at 1000 ms while full gives Silent at 4000, None after that, and Answered on the next
  // status byte.
  if (state.statuses != heard_) {
    const bool was_silent = silent_;
    Start(state, now_ms);
    return was_silent ? Event::Answered : Event::None;
  }
  if (silent_ || !state.full || now_ms - since_ms_ < kWinKeySilentLimitMs) return Event::None;
  silent_ = true;
  return Event::Silent;
}

}  // namespace winkey

WinKeyer::WinKeyer(std::unique_ptr<SerialPort> port, int reply_timeout_ms)
    : port_(std::move(port)), reply_timeout_ms_(reply_timeout_ms) {}

WinKeyer::~WinKeyer() { Close(); }

bool WinKeyer::IsOpen() const { return open_ && port_ && port_->IsOpen(); }

int WinKeyer::Open(std::uint8_t& version, int port_number) {
  if (IsOpen()) return kWinKeyAlreadyOpen;
  failure_.clear();
  state_ = {};
  handed_over_ = saw_busy_ = false;
  if (port_->IsOpen()) port_->Close();
  if (!port_->SetPortNumber(port_number) || !port_->SetSettings("1200,N,8,2")) return kWinKeySetComFailed;
  if (!port_->Open()) return kWinKeyComOpenFailed;
  std::string stale;
  // Bytes left over from before are read and thrown away so they are not taken as the echo.
  port_->Read(stale);
  constexpr std::uint8_t kEchoValue = 0x55;
  Send(winkey::EchoTest(kEchoValue));
  std::uint8_t reply = 0;
  int status = kWinKeySuccess;
  // The echo must come back as 0x55 itself; the answer to HostOpen is then the version, which is
  // written to `version` only on success.
  if (!AwaitReply(reply)) {
    status = kWinKeyNoEchoResponse;
  } else if (reply != kEchoValue) {
    status = kWinKeyEchoMismatch;
  } else {
    Send(winkey::HostOpen());
    if (!AwaitReply(reply)) status = kWinKeyNoOpenResponse;
  }
  if (status != kWinKeySuccess) {
    port_->Close();
    return status;
  }
  version = reply;
  open_ = true;
  return kWinKeySuccess;
}

void WinKeyer::Close() {
  if (IsOpen()) Send(winkey::HostClose());
  open_ = false;
  if (port_ && port_->IsOpen()) port_->Close();
}

void WinKeyer::Send(std::string_view bytes) {
  // Settings sent while no keyer is open go nowhere, as the window allows.
  if (!port_ || !port_->IsOpen()) return;
  if (SerialResult written = port_->Write(bytes); !written) {
    // A failed write keeps its reason for Failure and makes IsOpen false but leaves the port open,
    // so later Sends still try it; Close then closes it without sending HostClose.
    failure_ = written.error;
    open_ = false;
  }
}

void WinKeyer::Poll() {
  if (!port_ || !port_->IsOpen()) return;
  std::string bytes;
  if (SerialResult read = port_->Read(bytes); !read) {
    failure_ = read.error;
    open_ = false;
    return;
  }
  // Bytes are decoded one at a time so each status byte's busy bit is seen in order: for busy then
  // idle in one read, the first sets saw_busy_ and the second clears both flags.
  for (char c : bytes) {
    const int statuses = state_.statuses;
    winkey::Decode(std::string_view(&c, 1), state_);
    if (state_.statuses == statuses) continue;
    if (state_.busy) {
      saw_busy_ = true;
    } else if (saw_busy_) {
      handed_over_ = saw_busy_ = false;
    }
  }
}

bool WinKeyer::AwaitReply(std::uint8_t& byte) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply_timeout_ms_);
  std::string bytes;
  for (;;) {
    bytes.clear();
    // A failed read ends the wait at once; at least one read is made before the deadline is
    // checked, then the port is tried every 2 ms.
    if (!port_->Read(bytes)) return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<std::uint8_t>(bytes[i]);
      // The first byte with the high bit clear is the answer; status bytes before it still update
      // state_, and the answer is not counted as an echo.
      if ((b & 0x80) == 0) {
        byte = b;
        // What came with the answer (a status byte, say) still counts.
        winkey::Decode(std::string_view(bytes).substr(i + 1), state_);
        return true;
      }
      winkey::Decode(std::string_view(bytes).substr(i, 1), state_);
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

int WinKeyer::GetStatus() {
  Poll();
  if (state_.full) return kWinKeyFull;
  return state_.busy || handed_over_ ? 1 : 0;
}

void WinKeyer::Char(char c) {
  const std::string bytes = winkey::CharacterBytes(c);
  if (bytes.empty()) return;
  Send(bytes);
  // Busy is reported at once, before the keyer's first status byte; saw_busy_ is reset so only a
  // busy status after this character can end it.
  handed_over_ = true;
  saw_busy_ = false;
}

void WinKeyer::ClearBuffer() {
  Send(winkey::ClearBuffer());
  // A cleared buffer has nothing handed over, so GetStatus gives 0 unless a status says busy or
  // full.
  handed_over_ = saw_busy_ = false;
}
void WinKeyer::Backspace() { Send(winkey::Backspace()); }
void WinKeyer::Wpm(std::uint8_t wpm) { Send(winkey::Speed(wpm)); }
void WinKeyer::Weight(std::uint8_t weight) { Send(winkey::Weight(weight)); }
void WinKeyer::LeadTail(std::uint8_t lead_in, std::uint8_t tail) { Send(winkey::LeadTail(lead_in, tail)); }
void WinKeyer::Ratio(std::uint8_t ratio) { Send(winkey::Ratio(ratio)); }
void WinKeyer::PinConfig(std::uint8_t config) { Send(winkey::PinConfig(config)); }
void WinKeyer::SetMode(std::uint8_t mode) { Send(winkey::Mode(mode)); }

}  // namespace ks::io
