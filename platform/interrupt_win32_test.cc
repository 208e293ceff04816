#include "platform/interrupt_win32.h"

#include <gtest/gtest.h>

#include <string>

namespace tormal {
namespace {

// What the handler did, in order.
std::string done;

// Lambdas without captures convert to the plain function pointers InterruptActions holds, so the
// record they append to has to be a global.
constexpr InterruptActions kActions = {[] { done += "message;"; },
                                       [] { done += "restore;"; },
                                       [] { done += "end;"; }};

class InterruptHandlerTest : public testing::Test {
 protected:
  void SetUp() override { done.clear(); }
  std::atomic<RunState> state{RunState::kPlaying};
};

TEST_F(InterruptHandlerTest, ASecondPressAddsNothing) {
  for (const DWORD event : {DWORD{CTRL_C_EVENT}, DWORD{CTRL_BREAK_EVENT}}) {
    SCOPED_TRACE(event);
    // SetUp does not run between passes: left at kInterrupted, the state would make the second
    // pass record nothing.
    done.clear();
    state = RunState::kPlaying;
    EXPECT_EQ(handle_control_event(event, state, kActions), TRUE);
    EXPECT_EQ(handle_control_event(CTRL_C_EVENT, state, kActions), TRUE);
    EXPECT_EQ(handle_control_event(CTRL_BREAK_EVENT, state, kActions), TRUE);
    EXPECT_EQ(done, "message;restore;end;");
    EXPECT_EQ(state, RunState::kInterrupted);
  }
}

TEST_F(InterruptHandlerTest, ARunEndingAnotherWayKeepsItsLastWords) {
  state = RunState::kEnding;
  EXPECT_EQ(handle_control_event(CTRL_C_EVENT, state, kActions), TRUE);
  EXPECT_EQ(done, "");
  EXPECT_EQ(state, RunState::kEnding);
}

// Once the farewell has begun, Ctrl+C adds nothing to it; begun after the
// interrupt, the hold leaves the interrupt its words.
TEST_F(InterruptHandlerTest, AHeldRunTakesNothingFromCtrlC) {
  EXPECT_TRUE(hold_run(state));
  EXPECT_EQ(handle_control_event(CTRL_C_EVENT, state, kActions), TRUE);
  EXPECT_EQ(handle_control_event(CTRL_BREAK_EVENT, state, kActions), TRUE);
  EXPECT_EQ(done, "");
  EXPECT_EQ(state, RunState::kEnding);
}

TEST_F(InterruptHandlerTest, AHoldAfterTheInterruptLeavesItItsWords) {
  EXPECT_EQ(handle_control_event(CTRL_C_EVENT, state, kActions), TRUE);
  EXPECT_FALSE(hold_run(state));
  EXPECT_EQ(state, RunState::kInterrupted);
  EXPECT_EQ(done, "message;restore;end;");
}

// A window waiting for Enter before it closes: Ctrl+C closes it at once,
// saying nothing after the farewell.
TEST_F(InterruptHandlerTest, AWindowWaitingToCloseEndsSayingNothing) {
  state = RunState::kClosing;
  // The exchange fails and loads kClosing into expected, which skips the message but still reaches
  // restore and end.
  EXPECT_EQ(handle_control_event(CTRL_C_EVENT, state, kActions), TRUE);
  EXPECT_EQ(done, "restore;end;");
}

TEST_F(InterruptHandlerTest, OtherEventsAreLeftToTheSystem) {
  // FALSE hands the event to the next handler, before the state is touched.
  EXPECT_EQ(handle_control_event(CTRL_CLOSE_EVENT, state, kActions), FALSE);
  EXPECT_EQ(handle_control_event(CTRL_LOGOFF_EVENT, state, kActions), FALSE);
  EXPECT_EQ(done, "");
  EXPECT_EQ(state, RunState::kPlaying);
}

}  // namespace
}  // namespace tormal
