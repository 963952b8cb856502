#pragma once
// Keeps the pieces of a record from joining another one. A radio whose answers are records of
// a fixed length with no end mark may answer late, and may have a record delivered in pieces
// some tens of milliseconds apart (a USB, network or Bluetooth serial link does that). Bytes
// that come when no answer is awaited (after the read tick of their request), and a read that
// was no record, say that the rest of something is still on its way: it would land in front
// of the answer to the next request, and the two pieces would read as a record of the right
// length. So after them no request goes out until the line has been quiet for a second;
// whatever comes meanwhile is thrown away, and the next record read is one that came whole in
// answer to one request.
#include <cstdint>
#include <utility>

namespace ks::rig {

class CutRecordDrain {
 public:
  static constexpr std::int64_t kQuietMs = 1000;

  // Bytes came that are no answer (a read that was no record, or bytes when none was
  // awaited): the quiet wait begins, or begins anew.
  void Cut(std::int64_t now_ms) {
    draining_ = true;
    thrown_away_ = true;
    last_bytes_ms_ = now_ms;
  }
  // A tick at which no answer is awaited took what was waiting on the line (`bytes_came`
  // when anything was). True while the line is being drained: the bytes are thrown away and
  // no request goes out.
  bool Draining(bool bytes_came, std::int64_t now_ms) {
    if (bytes_came) Cut(now_ms);
    if (!draining_) return false;
    draining_ = now_ms - last_bytes_ms_ < kQuietMs;
    return draining_;
  }
  bool Busy() const { return draining_; }
  // Whether bytes were thrown away since the last call: the radio answers, but not whole.
  bool ThrewAway() { return std::exchange(thrown_away_, false); }

 private:
  bool draining_ = false;
  bool thrown_away_ = false;
  std::int64_t last_bytes_ms_ = 0;
};

}  // namespace ks::rig
