#pragma once
// The radio's answer to the rig window's confirming exchange, on virtual time, for the tests
// that drive the poll cycle by hand.
#include "platform/forms/headless.h"
#include "rig/control/confirm_exchange.h"
#include "rig/windows/RigControlfrm.h"
#include "tests/rig/simulated_radio.h"

namespace ks::testing {

// An exchange on a quiet line whose answer comes at once: a check asks, the next reads.
inline constexpr int kExchangeMs = 2 * rig::ConfirmExchange::kCheckMs;

// When the last read is to be confirmed: the exchange's first check finds the line quiet and
// asks the radio again, the radio answers (a silent one does not) to what came within
// `serve_ms`, and the next check reads the answer. Returns the virtual time it took: 0 without
// an exchange, else kExchangeMs.
inline int AnswerExchange(forms::Headless& headless, RigControlfrm& rig, SimulatedRadio& radio, int serve_ms = 500) {
  if (!rig.Confirm.Busy()) return 0;
  headless.Advance(rig::ConfirmExchange::kCheckMs);
  if (rig.Confirm.Asking()) radio.Serve(serve_ms);
  headless.Advance(rig::ConfirmExchange::kCheckMs);
  return kExchangeMs;
}

}  // namespace ks::testing
