#pragma once
// Holds a frequency read from the radio until a second read agrees with it. A stray byte
// that lands among the pieces of an answer can make bytes of the answer's own shape (a digit
// and an end mark inside a text field, a noise byte before the head of a binary record, a
// frame end inside a CI-V frame), which read as a frequency the radio never had. Noise does
// not make the same wrong frequency twice in a row; the radio does repeat its own. So a read
// that differs from the frequency last taken is held, and taken when the answer to the next
// frequency request gives the same value; the poll asks for it at once
// (rig/control/confirm_exchange.h). A read of the frequency last taken drops what was held,
// and so does an answer to that request that gives no frequency (nothing came, or noise):
// otherwise the same noise on two answers with a spoilt one between would agree. An answer
// to another request (the mode) leaves it.
//
// A frequency the program sent the radio to is taken at its first read. The radio answers
// it at the step of the family's readings (14.074123 MHz sent comes back as 14.07412, a Yaesu
// sent 7.00001 MHz counts in tens of hertz), so the read is compared with it at that step.
#include <cstdlib>

#include "rig/protocol/hertz.h"

namespace ks::rig {

class FrequencyAgreement {
 public:
  // Polling starts (or starts again): nothing read before counts.
  void Reset() {
    holding_ = false;
    expecting_ = false;
  }
  // A frequency was read; `taken` is the one last taken and `step` that of the family's
  // readings. True when `read` is to be taken now; false when it is held.
  bool Agrees(Hertz read, Hertz taken, Hertz step) {
    if (expecting_ && std::llabs(read - expected_) < step) {
      expecting_ = holding_ = false;
      return true;
    }
    if (read == taken || (holding_ && held_ == read)) {
      holding_ = false;
      return true;
    }
    expecting_ = false;  // the radio went elsewhere: the operator turned it
    held_ = read;
    holding_ = true;
    return false;
  }
  // The frequency request that was to confirm the held read brought no frequency.
  void Unanswered() { holding_ = false; }
  // The program has sent the radio to `sent`: a read of it is taken at once.
  void Expect(Hertz sent) {
    expected_ = sent;
    expecting_ = true;
    holding_ = false;
  }
  bool Holding() const { return holding_; }

 private:
  bool holding_ = false;
  Hertz held_ = 0;
  bool expecting_ = false;
  Hertz expected_ = 0;
};

}  // namespace ks::rig
