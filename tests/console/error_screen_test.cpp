/*
 * Checks the error messages, the full error screen and the short retry prompts by running them on
 * a headless platform. Keys are scripted first, then the screen runs until one of them ends it,
 * and its text and colours are read back from the platform. The full screen also depends on what
 * went before: the session remembers the last failure, so the same call can show a different last
 * line and treat Escape differently the second time. Tests that compare such sequences therefore
 * need a known starting state.
 */
#include "console/error_screen.h"

#include <gtest/gtest.h>

#include "console/session.h"
#include "platform/keys.h"
#include "support/program_dir.h"

namespace vela {
namespace {

// The last value makes the screen throw away keys that were typed before it appeared.
constexpr ErrorScreenSettings crossover{"Crossover Design Menu",
                                        "Press ENTER or ESCAPE key to return to CROSSOVER DESIGN MENU", true};

class ErrorScreen : public ::testing::Test {
 protected:
  ErrorScreen() {
    s.config() = test::sample_configuration();
    s.normal();
  }
  // The order of these members matters: the platform is built on the directory and the session on
  // the platform, and they are destroyed in reverse.
  test::ProgramDir dir;
  HeadlessPlatform p{dir.path()};
  Session s{p, EditorVariant::standard};
};

// Gaps in the table (21, 56), the first number past its end (78), zero and negative codes share
// one text, so a lookup has a result for them too.
TEST(ErrorMessages, TableLookup) {
  const std::pair<int, const char*> cases[] = {
      {53, "File not found"}, {61, "Disk full"}, {9, "Subsript out of range"}, {76, "Path not found"},
      {27, "Out of paper"},   {1, "NEXT without FOR"}, {21, "Undefined"}, {56, "Undefined"},
      {78, "Undefined"},      {0, "Undefined"},         {-1, "Undefined"}};
  for (auto [code, text] : cases) EXPECT_EQ(error_message(code), text) << code;
  EXPECT_EQ(error_code_line(61), "ERROR CODE: 61.    Disk full");
}

// The names failures are raised with stand for the codes whose messages name
// their conditions, and the table has all 51 entries.
TEST(ErrorMessages, NamedCodesAreThoseOfTheirConditions) {
  const std::pair<int, int> named[] = {
      {code::file_not_found, 53}, {code::disk_not_ready, 71},    {code::disk_full, 61},
      {code::write_protect, 70},  {code::disk_media_error, 72},  {code::bad_file_name, 64},
      {code::path_not_found, 76}, {code::path_file_access, 75},  {code::device_timeout, 24},
      {code::device_fault, 25},   {code::out_of_paper, 27},      {code::input_past_end, 62},
      {code::illegal_function_call, 5}, {code::overflow, 6},     {code::division_by_zero, 11},
      {code::held_by_another_copy, 77},
  };
  for (auto [name, number] : named) EXPECT_EQ(name, number);
  // The 51 codes of the original table and the suite's own 77.
  EXPECT_EQ(std::size(error_table), 52u);
  EXPECT_EQ(error_code_line(77), "ERROR CODE: 77.    File held by another copy of VELA");
}

TEST_F(ErrorScreen, LayoutInNeutralColours) {
  // The script holds three keys that must be ignored before the Enter that closes the screen.
  p.key(key::f1).key(key::up).type("x").key(key::enter);
  show_error_screen(s, 61, crossover);
  EXPECT_EQ(p.text(1, 1, 21), "ONLINE: Error Control");
  EXPECT_EQ(p.text(1, 52, 29), "ESCAPE: Crossover Design Menu");
  // A line is centred by starting at column 40 less half its length: 28 characters start at 26.
  // The blank checked in column 25 shows that the text does not begin earlier.
  EXPECT_EQ(p.text(9, 26, 28), "ERROR CODE: 61.    Disk full");
  EXPECT_EQ(p.text(9, 25, 1), " ");
  EXPECT_EQ(p.text(11, 18, 45), "Consult User's Manual for further information");
  EXPECT_EQ(p.text(16, 10, 60), "Press ENTER or ESCAPE key to return to CROSSOVER DESIGN MENU");
  // C4 is the horizontal line of code page 437.
  EXPECT_EQ(p.row_text(20), std::string(80, '\xC4'));
  EXPECT_EQ(p.screen().cell(9, 26).fg, 7);
  EXPECT_EQ(p.screen().cell(9, 26).bg, 0);
  // The neutral colour is left in the session's configuration and not just used for this one
  // screen.
  EXPECT_EQ(s.config().foreground_color, 7);
  EXPECT_TRUE(p.script_done());  // F1, cursor up and x did not dismiss it
}

TEST_F(ErrorScreen, WaitingKeysDismissItOnlyWhereTheyAreNotDiscarded) {
  // type_ahead puts a key in the queue before the screen opens, while key supplies one once the
  // screen waits.
  p.type_ahead("\r");
  p.key(key::escape);
  show_error_screen(s, 53, crossover);
  EXPECT_TRUE(p.script_done());  // the waiting Enter was thrown away; Escape closed it

  ErrorScreenSettings main_menu{"Main Menu", "Press ENTER or ESCAPE key to return to MAIN MENU", false};
  p.type_ahead("\r");
  show_error_screen(s, 53, main_menu);  // returns at once on the waiting Enter
  EXPECT_EQ(p.text(9, 24, 33), "ERROR CODE: 53.    File not found");  // 33 characters: the half goes right
}

TEST_F(ErrorScreen, QuitFrameVariant) {
  p.key(key::enter);
  show_error_screen(s, 53, {"Quit/Product ID", "Press ENTER or ESCAPE key to return to QUIT MENU", true,
                            FrameVariant::quit});
  EXPECT_EQ(p.row_text(19), std::string(80, '\xC4'));
  EXPECT_EQ(p.row_text(24), std::string(80, '\xC4'));
  EXPECT_NE(p.row_text(20), std::string(80, '\xC4'));
}

// A screen that comes back with the same code before anything else was
// shown says so on its last line, and Escape there leaves the system.
TEST_F(ErrorScreen, AFailureThatRepeatsAtOnceOffersTheWayOut) {
  const std::string offer = "          Press ENTER key to try again or ESCAPE key to return to DOS";
  const std::string usual = "         Press ENTER or ESCAPE key to return to CROSSOVER DESIGN MENU";
  struct Case {
    const char* name;
    int second_code;
    bool drawn_between;
    const std::string& last_line;
  };
  const Case cases[] = {
      {"same code, nothing shown between", 53, false, offer},
      {"another code", 71, false, usual},
      {"a screen shown between", 53, true, usual},
  };
  // The memory of the last failure would carry over from one case to the next, so each has its own
  // platform and session.
  for (const Case& c : cases) {
    HeadlessPlatform fresh(dir.path());
    Session session(fresh, EditorVariant::standard);
    session.config() = test::sample_configuration();
    fresh.key(key::enter).key(key::enter);
    show_error_screen(session, 53, crossover);
    EXPECT_EQ(fresh.row_trimmed(16), usual) << c.name;
    // One write to the screen is enough to make the next failure count as a new one.
    if (c.drawn_between) fresh.screen().write_at(5, 1, "menu");
    show_error_screen(session, c.second_code, crossover);
    EXPECT_EQ(fresh.row_trimmed(16), c.last_line) << c.name;
  }
  // Escape on the repeated screen ends the system on a cleared screen in the
  // neutral colours; Enter goes on trying.
  p.key(key::enter).key(key::enter).key(key::escape);
  show_error_screen(s, 53, crossover);
  show_error_screen(s, 53, crossover);
  // The third call takes the Escape. Leaving is done by an exception, so the screen's caller gets
  // no return to handle.
  EXPECT_THROW(show_error_screen(s, 53, crossover), ReturnToSystem);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(p.row_trimmed(row), "") << row;
  EXPECT_EQ(p.text_screen().blank().fg, 7);
  EXPECT_EQ(p.text_screen().blank().bg, 0);
}

TEST_F(ErrorScreen, LocalRetryPromptsOnRow23) {
  p.screen().write_at(10, 1, "graph stays");
  // The q is not accepted and the prompt waits for another answer, which is the N that ends up on
  // the screen.
  p.type("q\rN\r");
  EXPECT_EQ(ask_try_again(s, 71), RetryChoice::give_up);
  EXPECT_EQ(p.text(23, 22, 35), "Disk not ready.  Try Again? (Y/N) N");
  EXPECT_EQ(p.text(10, 1, 11), "graph stays");
  p.type("y\r");
  EXPECT_EQ(ask_try_again(s, 71), RetryChoice::retry);
  p.key(key::escape);
  // Escape is a result of its own, so a caller can tell it from a plain N.
  EXPECT_EQ(ask_try_again(s, 71), RetryChoice::escape);
  p.key(key::enter);
  // This prompt has no Y or N, so giving up is not among its answers here: Enter retries and
  // Escape leaves.
  EXPECT_EQ(press_enter_to_retry(s, 53), RetryChoice::retry);
  EXPECT_EQ(p.text(23, 22, 41), "File not found.  Press ENTER to try again");
  p.key(key::escape);
  EXPECT_EQ(press_enter_to_retry(s, 53), RetryChoice::escape);
}

}  // namespace
}  // namespace vela
