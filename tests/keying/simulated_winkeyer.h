#pragma once
// A WinKeyer at the far end of a real pseudo-terminal, written from the keyer's protocol
// description: it answers the echo test and the host open (with its version), takes the
// immediate commands with their values, and for each character it is given reports busy,
// echoes the character and reports idle (for two merged letters, busy and idle). It can also
// answer the open with a full buffer and then fall silent, mismatch the echo, say nothing at
// all, or be unplugged; or take a whole message, report its buffer full with the last
// character and fall silent there until the test makes it speak again. Every byte it
// receives is kept for the test to compare.
//
// The keyer has no thread of its own: it answers on the program's thread, inside each write
// the program makes through a KeyerLine port (below), and the answer is in the program's
// receive buffer before the write returns; what the test makes it say on its own is there
// before the program's next read returns. So what the program reads never depends on how
// soon a thread of the test is run, however busy the machine.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/io/serial_port.h"
#include "platform/io/settings_store.h"
#include "tests/support/pty_peer.h"

namespace ks::testing {


// Bytes as "00 04 55": what the tests compare.
inline std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

class SimulatedWinKeyer {
 public:
  enum class Behaviour { Normal, FullThenSilent, WrongEcho, Mute };

  explicit SimulatedWinKeyer(Behaviour behaviour = Behaviour::Normal, unsigned char version = 31)
      : behaviour_(behaviour), version_(version) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ::grantpt(master_);
    ::unlockpt(master_);
    slave_path_ = ::ptsname(master_);
    termios t{};
    ::tcgetattr(master_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(master_, TCSANOW, &t);
    Plugged()[slave_path_] = this;
  }
  ~SimulatedWinKeyer() {
    Unplug();
    if (held_slave_ >= 0) ::close(held_slave_);
  }
  SimulatedWinKeyer(const SimulatedWinKeyer&) = delete;
  SimulatedWinKeyer& operator=(const SimulatedWinKeyer&) = delete;

  const std::string& SlavePath() const { return slave_path_; }

  // The keyer plugged in at `path`, if any.
  static SimulatedWinKeyer* At(const std::string& path) {
    const auto found = Plugged().find(path);
    return found != Plugged().end() ? found->second : nullptr;
  }

  // Every byte received so far, once at least `count` have come (or after ten seconds).
  std::string Received(std::size_t count = 0) {
    Take(count);
    return received_;
  }

  std::size_t ReceivedSoFar() const { return received_.size(); }

  // From the `characters`-th character on (1 is the first) the keyer answers a character
  // with busy, its echo and busy with the buffer full, and then says nothing.
  void FallSilentFullAfter(int characters) { full_after_ = characters; }

  // The keyer speaks on its own, as it does while its buffer drains: `bytes` reach the
  // program at its next read, and a keyer that fell silent answers again.
  void Say(const std::string& bytes) {
    to_say_ += bytes;
    silent_ = false;
  }
  // Puts what the keyer was made to say on the line; the bytes sent.
  std::size_t SpeakUp() {
    const std::size_t sent = master_ >= 0 ? Send(to_say_) : 0;
    to_say_.clear();
    return sent;
  }

  // Takes what the program wrote, waiting until `count` bytes have come in all, and answers
  // every whole command; gives the number of bytes answered.
  std::size_t Take(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::size_t answered = 0;
    do {
      answered += ReadAndAnswer();
      if (received_.size() >= count) break;
      pollfd p{master_, POLLIN, 0};
      ::poll(&p, 1, 10);
    } while (master_ >= 0 && std::chrono::steady_clock::now() < deadline);
    return answered;
  }

  // The keyer's cable pulled: the far end of the line is gone, and its path with it for as
  // long as this keyer lives (HoldPtyNumber).
  void Unplug() {
    if (master_ < 0) return;
    Plugged().erase(slave_path_);
    held_slave_ = HoldPtyNumber(slave_path_);
    ::close(master_);
    master_ = -1;
  }

 private:
  static std::map<std::string, SimulatedWinKeyer*>& Plugged() {
    static std::map<std::string, SimulatedWinKeyer*> keyers;
    return keyers;
  }

  std::size_t ReadAndAnswer() {
    std::size_t answered = 0;
    char buffer[256];
    ssize_t n = 0;
    while (master_ >= 0 && (n = ::read(master_, buffer, sizeof buffer)) > 0) {
      pending_.append(buffer, static_cast<std::size_t>(n));
      received_.append(buffer, static_cast<std::size_t>(n));
      answered += Answer(pending_);
    }
    return answered;
  }

  // Takes whole commands from the front of `pending` and answers them; the bytes sent.
  std::size_t Answer(std::string& pending) {
    std::size_t sent = 0;
    while (!pending.empty()) {
      const auto code = static_cast<unsigned char>(pending[0]);
      std::size_t length = 1;
      if (code == 0x00) length = pending.size() >= 2 && pending[1] == 0x04 ? 3 : 2;
      else if (code == 0x04 || code == 0x1B) length = 3;
      else if (code == 0x02 || code == 0x03 || code == 0x09 || code == 0x0E || code == 0x17) length = 2;
      if (pending.size() < length) break;
      const std::string command = pending.substr(0, length);
      pending.erase(0, length);
      if (behaviour_ == Behaviour::Mute || silent_) continue;
      if (code == 0x00 && command[1] == 0x04) {
        sent += Send(std::string(1, behaviour_ == Behaviour::WrongEcho ? static_cast<char>(command[2] + 1) : command[2]));
      } else if (code == 0x00 && command[1] == 0x02) {
        std::string reply(1, static_cast<char>(version_));
        if (behaviour_ == Behaviour::FullThenSilent) {
          reply += static_cast<char>(0xC5);  // busy, buffer nearly full
          silent_ = true;
        }
        sent += Send(reply);
      } else if (code == 0x1B) {
        // Two letters merged into one sign: busy while it is sent, then idle.
        sent += Send(std::string{static_cast<char>(0xC4), static_cast<char>(0xC0)});
      } else if (code >= 0x20 && code < 0x80) {
        const bool full = full_after_ > 0 && ++characters_ >= full_after_;
        sent += Send(std::string{static_cast<char>(0xC4), static_cast<char>(code), static_cast<char>(full ? 0xC5 : 0xC0)});
        silent_ = full;
      }
    }
    return sent;
  }

  std::size_t Send(const std::string& bytes) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    return n > 0 ? static_cast<std::size_t>(n) : 0;
  }

  Behaviour behaviour_;
  unsigned char version_;
  bool silent_ = false;
  int full_after_ = 0;
  int characters_ = 0;
  std::string to_say_;
  int master_ = -1;
  int held_slave_ = -1;
  std::string slave_path_;
  std::string pending_;
  std::string received_;
};

// A serial port that lets the keyer plugged in at its device answer each write before the
// write returns: the answer is in the port's receive buffer by then (or after ten seconds, a
// line that stopped moving). Every other call is the port's own.
class KeyerLine final : public io::SerialPort {
 public:
  KeyerLine(std::unique_ptr<io::SerialPort> port, const io::SettingsStore& store) : port_(std::move(port)), store_(store) {}

  io::SerialResult Write(std::string_view bytes) override {
    SimulatedWinKeyer* keyer = Keyer();
    int waiting = 0;
    if (keyer != nullptr) port_->BytesWaiting(waiting);
    io::SerialResult written = port_->Write(bytes);
    if (!written || keyer == nullptr) return written;
    AwaitBytes(waiting + static_cast<int>(keyer->Take(keyer->ReceivedSoFar() + bytes.size())));
    return written;
  }
  io::SerialResult Read(std::string& bytes) override {
    if (SimulatedWinKeyer* keyer = port_->IsOpen() ? Keyer() : nullptr) {
      int waiting = 0;
      port_->BytesWaiting(waiting);
      AwaitBytes(waiting + static_cast<int>(keyer->SpeakUp()));
    }
    return port_->Read(bytes);
  }

  io::SerialResult SetPortNumber(int number) override { return port_->SetPortNumber(number); }
  int PortNumber() const override { return port_->PortNumber(); }
  io::SerialResult SetSettings(std::string_view text) override { return port_->SetSettings(text); }
  std::string Settings() const override { return port_->Settings(); }
  io::SerialResult SetHandshake(io::Handshake handshake) override { return port_->SetHandshake(handshake); }
  io::Handshake GetHandshake() const override { return port_->GetHandshake(); }
  io::SerialResult SetDtr(bool on) override { return port_->SetDtr(on); }
  io::SerialResult SetRts(bool on) override { return port_->SetRts(on); }
  bool Dtr() const override { return port_->Dtr(); }
  bool Rts() const override { return port_->Rts(); }
  bool HasModemLines() const override { return port_->HasModemLines(); }
  io::SerialResult Open() override { return port_->Open(); }
  bool IsOpen() const override { return port_->IsOpen(); }
  void Close() override { port_->Close(); }
  io::SerialResult DiscardInput() override { return port_->DiscardInput(); }
  io::SerialResult BytesWaiting(int& count) override { return port_->BytesWaiting(count); }
  io::SerialResult OutputPending(int& count) override { return port_->OutputPending(count); }

 private:
  SimulatedWinKeyer* Keyer() const { return SimulatedWinKeyer::At(io::SerialDevicePath(store_, port_->PortNumber())); }
  // Waits until the port holds `count` received bytes (or ten seconds have passed: a line
  // that stopped moving).
  void AwaitBytes(int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int now = 0; port_->BytesWaiting(now) && now < count;) {
      if (std::chrono::steady_clock::now() >= deadline) break;
      ::usleep(100);
    }
  }

  std::unique_ptr<io::SerialPort> port_;
  const io::SettingsStore& store_;
};

}  // namespace ks::testing
