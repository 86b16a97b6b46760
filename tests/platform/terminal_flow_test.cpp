#include "platform/terminal_flow.h"

#include <gtest/gtest.h>

namespace vela {
namespace {

TEST(TerminalFlow, OnlyTheStatusAnswersCount) {
  for (const char* answer : {"[0n", "[3n"}) EXPECT_TRUE(TerminalFlow::is_answer(answer)) << answer;
  // The question itself, a cursor report (also Shift+F3's sequence), device
  // attributes, a key.
  for (const char* other : {"[5n", "[1;2R", "[?62;22c", "[A", "OQ", "[0"})
    EXPECT_FALSE(TerminalFlow::is_answer(other)) << other;
}

TEST(TerminalFlow, ATerminalThatHasAnsweredGetsNothingMoreUntilItAnswersAgain) {
  TerminalFlow flow;
  EXPECT_TRUE(flow.sent(0, true));   // the first update asks
  flow.answered();
  EXPECT_FALSE(flow.sent(10, false));  // a blink of the cursor mark asks nothing
  EXPECT_TRUE(flow.may_send(20));
  EXPECT_TRUE(flow.sent(20, true));
  EXPECT_FALSE(flow.may_send(21));
  EXPECT_EQ(flow.hold_ms(21), TerminalFlow::overdue_ms - 1);
  flow.answered();
  EXPECT_TRUE(flow.may_send(22));
  EXPECT_EQ(flow.hold_ms(22), -1);
}

TEST(TerminalFlow, AnOverdueAnswerHoldsNothingBackAndIsAskedAgain) {
  TerminalFlow flow;
  flow.sent(0, true);
  flow.answered();
  ASSERT_TRUE(flow.sent(100, true));
  EXPECT_FALSE(flow.may_send(100 + TerminalFlow::overdue_ms - 1));
  EXPECT_TRUE(flow.may_send(100 + TerminalFlow::overdue_ms));
  EXPECT_TRUE(flow.sent(100 + TerminalFlow::overdue_ms, true));  // a new question in its place
  EXPECT_FALSE(flow.may_send(101 + TerminalFlow::overdue_ms));
}

TEST(TerminalFlow, ATerminalThatNeverAnsweredIsSentEverythingAndAskedOnlyNowAndThen) {
  TerminalFlow flow;
  EXPECT_TRUE(flow.sent(0, true));
  for (int t = 1; t < TerminalFlow::overdue_ms; t += 500) {
    EXPECT_TRUE(flow.may_send(t)) << t;
    EXPECT_FALSE(flow.sent(t, true)) << t;  // the question already asked stands
  }
  EXPECT_TRUE(flow.sent(TerminalFlow::overdue_ms, true));
}

TEST(TerminalFlow, AQuestionForgottenIsNotWaitedFor) {
  TerminalFlow flow;
  flow.sent(0, true);
  flow.answered();
  flow.sent(10, true);
  flow.forget_question();
  EXPECT_FALSE(flow.awaiting());
  EXPECT_TRUE(flow.may_send(11));
  EXPECT_TRUE(flow.sent(11, true));
}

}  // namespace
}  // namespace vela
