// Qt keeps one window-system event handler, the first installed, and says nothing to a second:
// the program's key road fails at once when another handler holds that place, and gives the
// place up when it goes.
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/qt/key_turns.h"

namespace ks {
namespace {

TEST(KeyTurns, FailsAtOnceWhenQtKeepsAnotherHandler) {
  qt::KeyTurns first({});
  EXPECT_THROW(qt::KeyTurns second({}), std::logic_error);
}

TEST(KeyTurns, GivesThePlaceUpWhenItGoes) {
  { qt::KeyTurns first({}); }
  EXPECT_NO_THROW(qt::KeyTurns second({}));
}

}  // namespace
}  // namespace ks
