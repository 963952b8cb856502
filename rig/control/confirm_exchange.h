#pragma once
// The short exchange that confirms a frequency read: when a read differs from the frequency
// last taken, the radio is asked for its frequency again at once, outside the poll cycle,
// with the frequency request alone, so that a move is followed one read and one short
// exchange after the radio makes it, whatever the poll rate. The line is checked every
// kCheckMs. The request goes at the first check that finds the line quiet since the last:
// bytes that come just after a read (a stray byte, or the rest of an answer that came in
// pieces, which a record read just now may have had its head from) are thrown away first,
// so that none of them joins the answer. The answer is read at the first check at which what
// has come since the request holds a frequency answer in its family's shape. At the latest
// kLongestMs after the read, a poll cycle at the usual rate (time for the longest record, the
// 757 GX II's 75 bytes at 4800 baud, with room to spare), the exchange ends (a line never
// quiet, a radio that does not answer); meanwhile the line is the exchange's, and poll ticks
// that fall in it wait.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace ks::rig {

class ConfirmExchange {
 public:
  static constexpr int kCheckMs = 10;
  static constexpr std::int64_t kLongestMs = 500;
  // What an exchange keeps of the line; more is noise, and is thrown away.
  static constexpr std::size_t kMostBytes = 4096;

  // A read is to be confirmed: the exchange waits for a quiet line.
  void Begin(std::int64_t now_ms) {
    busy_ = true;
    asked_ = false;
    deadline_ms_ = now_ms + kLongestMs;
    reply_.clear();
    ++exchanges_;
  }
  bool Busy() const { return busy_; }
  // The frequency request has gone out; what comes from now on is its answer.
  void Asked() { asked_ = true; }
  bool Asking() const { return busy_ && asked_; }
  // A check after the request took `bytes` from the line.
  void Took(std::string_view bytes) {
    reply_.append(bytes.substr(0, kMostBytes - std::min(kMostBytes, reply_.size())));
  }
  // Whether the exchange has had as long as it is given.
  bool Due(std::int64_t now_ms) const { return now_ms >= deadline_ms_; }
  const std::string& Reply() const { return reply_; }
  // Ends the exchange and gives what came after its request.
  std::string End() {
    busy_ = false;
    return std::exchange(reply_, std::string());
  }
  // How many exchanges began since the window was made.
  long Exchanges() const { return exchanges_; }

 private:
  bool busy_ = false;
  bool asked_ = false;
  std::int64_t deadline_ms_ = 0;
  std::string reply_;
  long exchanges_ = 0;
};

}  // namespace ks::rig
