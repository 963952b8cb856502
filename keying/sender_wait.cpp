#include "keying/sender_wait.h"

#include <optional>
#include <utility>

#include "keying/keying_state.h"
#include "platform/forms/application.h"

namespace ks {

void LetEventsInBetweenCharacters(forms::Application& app) {
  KeyingState& keying = app.State<KeyingState>();
  // A sender started in a modal window inside this wait has a wait of its own; this one's
  // holds again once it is over.
  const std::optional<int> beneath = std::exchange(keying.SenderWaitModals, app.ModalsRunning());
  struct Restore {
    KeyingState& keying;
    std::optional<int> beneath;
    ~Restore() { keying.SenderWaitModals = beneath; }
  } restore{keying, beneath};
  app.DoEvents();
}

bool RunsInSendersWait(forms::Application& app) {
  // Unequal to any count while no sender waits.
  return app.State<KeyingState>().SenderWaitModals == app.ModalsRunning();
}

}  // namespace ks
