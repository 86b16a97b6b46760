#include "startup/startup.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "platform/keys.h"
#include "support/program_run.h"
#include "support/screen_picture.h"

namespace vela {
namespace {

// A start-up program with a configuration and a main menu to hand over to;
// the suite's clock shows 06-15-1990 14:30:00.
class Startup : public test::ProgramRun<startup::run>, public ::testing::Test {
 protected:
  Startup() {
    p.clock().set_date(6, 15, 1990);
    p.clock().set_time(14, 30, 0);
  }
  // Past the banner, on the date screen.
  HeadlessPlatform& at_date() { return p.type(" "); }
  // Past the date screen with the date shown, on the time screen.
  HeadlessPlatform& at_time() { return at_date().key(key::f1); }
  std::string date_line() const { return p.text(12, 33, 16); }
};

TEST_F(Startup, BannerHasItsBarShadowNoticesAndPrompt) {
  p.type("x\r");  // keys other than Space keep the banner
  EXPECT_TRUE(run().script_ended);
  const Screen& screen = p.screen();
  EXPECT_EQ(p.text(5, 18, 44), std::string(44, ' '));
  EXPECT_EQ(screen.cell(5, 18).fg, 1);  // reverse video of 14 on 1
  EXPECT_EQ(screen.cell(5, 18).bg, 6);
  EXPECT_EQ(screen.cell(9, 61).bg, 6);
  EXPECT_EQ(screen.cell(9, 62).bg, 1);
  EXPECT_EQ(p.text(7, 36, 9), "VELACRAFT");  // 18 spare columns before, 17 after
  EXPECT_EQ(p.text(7, 35, 1), " ");
  EXPECT_EQ(test::spell(p.text(5, 62, 2)), "\\xC4\\xBF");
  for (int row = 6; row <= 9; ++row) EXPECT_EQ(test::spell(p.text(row, 62, 2)), " \\xB3") << row;
  EXPECT_EQ(test::spell(p.text(10, 19, 45)), "\\xC0" + test::spell(std::string(43, '\xC4')) + "\\xD9");
  EXPECT_EQ(screen.cell(10, 19).bg, 1);
  // Centred by the general rule: a line of 44 starts in column 19.
  const struct {
    int row, col;
    const char* text;
  } notices[] = {{12, 22, "VELACRAFT Loudspeaker Design Workbench"},
                 {13, 19, "Copyright (C) ORBELLE.  All rights reserved."},
                 {17, 10, "This copy is licensed to one designer for use on one computer."},
                 {18, 18, "Copying it for any other use is not permitted."}};
  for (const auto& n : notices) EXPECT_EQ(p.row_trimmed(n.row), std::string(n.col - 1, ' ') + n.text) << n.row;
  EXPECT_EQ(p.text(23, 26, 29), " Press SPACE BAR to continue ");
  EXPECT_EQ(screen.cell(23, 26).bg, 6);
}

TEST_F(Startup, DateScreenShowsTheClockDateInItsFrame) {
  at_date();
  EXPECT_TRUE(run().script_ended);
  EXPECT_EQ(p.text(1, 1, 16), "ONLINE: Date Set");
  EXPECT_EQ(p.text(1, 60, 21), "ESCAPE: Abort program");
  EXPECT_EQ(p.row_trimmed(21), "To accept current DATE: press F1 function key");
  EXPECT_EQ(p.row_trimmed(22), "To accept character: press ENTER (\x11\xC4\xC4\xD9) key");
  EXPECT_EQ(p.text(8, 22, 37), "Enter Date in the form Month/Day/Year");
  EXPECT_EQ(p.text(10, 29, 24), "Must be after 01/01/1986");
  EXPECT_EQ(date_line(), "Date: _6/15/1990");  // month tens blinks first
}

TEST_F(Startup, DigitPositionShowsTheMarkThenTheDigitForTheSameTime) {
  for (auto [ms, shown] : {std::pair{269, '_'}, {270, '0'}, {539, '0'}, {540, '_'}}) {
    HeadlessPlatform fresh(dir.path());
    fresh.type(" ").pass_ms(ms);
    test::run_headless(fresh, startup::run);
    EXPECT_EQ(fresh.text(12, 39, 1), std::string(1, shown)) << ms << " ms";
  }
}

struct DateCase {
  const char* keys;
  int bells;
  int waits_at;  // column of the position entry waits at, 0 for the question
  const char* shown;
};

TEST_F(Startup, DateRules) {
  const DateCase cases[] = {
      {"02291988", 0, 0, "Date: 02/29/1988"},
      {"02291987", 1, 42, "Date: 02/_9/1987"},  // leap-year refusal after the last year digit
      {"0431", 1, 42, "Date: 04/_1/1990"},      // April has 30 days
      {"13", 1, 39, "Date: _3/15/1990"},        // month 13
      {"01011985", 1, 45, "Date: 01/01/_985"},  // before 1986
      {"01012100", 1, 45, "Date: 01/01/_100"},  // after 2099
      {"2", 1, 39, "Date: _6/15/1990"},         // month tens takes 0 or 1
      {"064", 1, 42, "Date: 06/_5/1990"},       // day tens takes 0 to 3
      {"0600", 1, 42, "Date: 06/_0/1990"},      // day 0
      {"12311999", 0, 0, "Date: 12/31/1999"},
  };
  for (const DateCase& c : cases) {
    HeadlessPlatform fresh(dir.path());
    fresh.type(" ").type(c.keys);
    test::run_headless(fresh, startup::run);
    EXPECT_EQ(fresh.bells(), c.bells) << c.keys;
    EXPECT_EQ(fresh.text(12, 33, 16), c.shown) << c.keys;
    if (c.waits_at == 0) {
      EXPECT_EQ(fresh.text(15, 30, 22), "Is this correct? (Y/N)") << c.keys;
    } else {
      EXPECT_EQ(fresh.screen().col(), c.waits_at) << c.keys;
      EXPECT_EQ(fresh.text(15, 30, 22), std::string(22, ' ')) << c.keys;
    }
  }
}

TEST_F(Startup, AcceptedDateIsSetOnTheSuiteClock) {
  at_date().type("02291988y").key(key::f1);
  EXPECT_EQ(run().handed_over_to, "VELA-2");
  EXPECT_EQ(p.clock().date_text(), "02-29-1988");
  // Another program reading the clock file sees the same date.
  HeadlessPlatform other(dir.path());
  EXPECT_EQ(other.clock().date_text(), "02-29-1988");
}

TEST_F(Startup, CursorKeysMoveWithoutStoringOrChecking) {
  // Right over month units skips its check; left from day tens goes back to month units.
  at_date().key(key::right).key(key::right).key(key::left).type("7").type("3");
  run();
  EXPECT_EQ(p.bells(), 0);
  EXPECT_EQ(date_line(), "Date: 07/3_/1990");
  EXPECT_EQ(p.screen().col(), 43);
}

TEST_F(Startup, ADateMadeImpossibleBySkippingChecksEndsOnTheErrorScreen) {
  // February, day tens 3, then cursor right over day units: 02/35/1990 is
  // never checked and the clock refuses it.
  at_date().type("023").key(key::right).key(key::f1);
  run();
  EXPECT_EQ(p.text(9, 21, 39), "ERROR CODE: 5.    Illegal function call");
  EXPECT_EQ(p.clock().date_text(), "06-15-1990");
  HeadlessPlatform again(dir.path());
  again.type(" 023").key(key::right).key(key::f1).key(key::enter);
  test::run_headless(again, startup::run);
  EXPECT_EQ(again.text(1, 1, 16), "ONLINE: Date Set");
  EXPECT_EQ(again.text(12, 33, 16), "Date: _6/15/1990");
}

TEST_F(Startup, F1WithAYearBefore1986RingsAndStartsAgainAtMonthTens) {
  p.clock().set_date(1, 1, 1980);
  at_date().type("0").key(key::f1);
  run();
  EXPECT_EQ(p.bells(), 1);
  EXPECT_EQ(p.screen().col(), 39);
  EXPECT_EQ(date_line(), "Date: _1/01/1980");
  // A later year is then taken.
  HeadlessPlatform again(dir.path());
  again.type(" 0").key(key::f1).type("01011986y").key(key::f1);
  EXPECT_EQ(test::run_headless(again, startup::run).handed_over_to, "VELA-2");
  EXPECT_EQ(again.clock().date_text(), "01-01-1986");
}

TEST_F(Startup, AnswerNStartsAgainAtMonthTensAndOtherKeysRing) {
  at_date().type("02291988").type("xn");
  run();
  EXPECT_EQ(p.bells(), 1);
  EXPECT_EQ(p.text(15, 30, 23), std::string(23, ' '));
  EXPECT_EQ(date_line(), "Date: _2/29/1988");
  // Enter confirms each digit as it stands; F1 at the question accepts as Y does.
  HeadlessPlatform again(dir.path());
  again.type(" 02291988n\r\r\r\r\r\r\r\r").key(key::f1);
  test::run_headless(again, startup::run);
  EXPECT_EQ(again.bells(), 0);
  EXPECT_EQ(again.text(1, 1, 16), "ONLINE: Time Set");
  EXPECT_EQ(again.clock().date_text(), "02-29-1988");
}

TEST_F(Startup, EscapeOnTheDateScreenOrItsQuestionEndsTheSystem) {
  for (const char* before : {"", "061519", "06151990"}) {
    HeadlessPlatform fresh(dir.path());
    fresh.type(" ").type(before).key(key::escape);
    EXPECT_TRUE(test::run_headless(fresh, startup::run).returned_to_system) << before;
    EXPECT_EQ(fresh.row_trimmed(1), "") << before;
    EXPECT_TRUE(fresh.started().empty());
  }
}

TEST_F(Startup, TimeScreenShowsTheClockTimeInItsFrame) {
  at_time();
  run();
  EXPECT_EQ(p.text(1, 1, 16), "ONLINE: Time Set");
  EXPECT_EQ(p.text(1, 65, 16), "ESCAPE: Date Set");
  EXPECT_EQ(p.row_trimmed(21), "To accept current TIME: press F1 function key");
  EXPECT_EQ(p.text(8, 19, 44), "Enter Time in the form Hours/Minutes/Seconds");
  EXPECT_EQ(p.text(10, 20, 42), "Must be in Military Time, (24 hour format)");
  EXPECT_EQ(p.text(12, 33, 14), "Time: _4:30:00");
}

// The date and time shown when their screens came up, accepted as they
// are, leave the suite's clock running as it was: seconds spent on the
// screens are not taken back, run after run. A changed digit sets it.
TEST_F(Startup, AnUnchangedDateAndTimeLeaveTheClock) {
  const std::string offset = dir.read("VELA.CLK");
  // Seconds pass at every wait; the time screen comes up the same second in
  // every run, and shows it.
  auto session = [&](const std::string& time_keys) {
    dir.write("VELA.CLK", offset);
    auto q = std::make_unique<HeadlessPlatform>(dir.path());
    q->set_host_time(p.host_time());
    q->set_seconds_per_poll(1);
    q->type(" ").idle(3).key(key::f1).idle(5);
    if (time_keys.empty()) q->key(key::f1); else q->type(time_keys);
    EXPECT_EQ(run(*q).handed_over_to, "VELA-2") << time_keys;
    return q;
  };
  auto accepted = session("");
  const std::string shown = accepted->text(12, 39, 8);  // hh:mm:ss as drawn
  EXPECT_EQ(dir.read("VELA.CLK"), offset) << "F1 set the clock";
  EXPECT_GT(accepted->clock().time_text(), shown) << "the seconds on the screen were taken back";

  std::string same = shown.substr(0, 2) + shown.substr(3, 2) + shown.substr(6, 2) + "Y";
  session(same);
  EXPECT_EQ(dir.read("VELA.CLK"), offset) << "the shown digits typed again set the clock";

  std::string other = same;
  other[5] = other[5] == '9' ? '8' : static_cast<char>(other[5] + 1);
  auto changed = session(other);
  EXPECT_NE(dir.read("VELA.CLK"), offset);
  EXPECT_EQ(changed->clock().time_text(), other.substr(0, 2) + ":" + other.substr(2, 2) + ":" + other.substr(4, 2));
}

// Past midnight the date shown is yesterday's; accepting it keeps today.
TEST_F(Startup, TheDateAcceptedAfterMidnightKeepsTheNewDay) {
  p.clock().set_time(23, 59, 58);
  p.set_seconds_per_poll(1);
  at_date().idle(5).key(key::f1).key(key::f1);
  EXPECT_EQ(run().handed_over_to, "VELA-2");
  EXPECT_EQ(p.clock().date_text(), "06-16-1990");
}

TEST_F(Startup, TheHandOverBlinksLoading) {
  at_time().key(key::f1);
  EXPECT_EQ(run().handed_over_to, "VELA-2");
  EXPECT_EQ(p.text(1, 9, 28), "Loading...                  ");
  EXPECT_EQ(p.screen().cell(1, 9).fg, 14 + 16);
}

TEST_F(Startup, HourRules) {
  struct HourCase {
    std::vector<int> keys;
    int bells;
    const char* shown;
    int waits_at;
  };
  const HourCase cases[] = {
      {{'2', '5'}, 1, "Time: _4:30:00", 39},         // the previous hour comes back
      {{'3'}, 1, "Time: _4:30:00", 39},              // hour tens takes 0 to 2
      {{key::right, '5'}, 0, "Time: 15:_0:00", 42},  // tentative tens 1 and the new 5
      {{'2', '3', '6'}, 1, "Time: 23:_0:00", 42},    // minute tens takes 0 to 5
      {{'0', '9', '5', '9', '5', '9'}, 0, "Time: 09:59:59", 0},
  };
  for (const HourCase& c : cases) {
    HeadlessPlatform fresh(dir.path());
    fresh.type(" ").key(key::f1);
    for (int k : c.keys) fresh.key(k);
    test::run_headless(fresh, startup::run);
    EXPECT_EQ(fresh.bells(), c.bells) << c.shown;
    EXPECT_EQ(fresh.text(12, 33, 14), c.shown);
    if (c.waits_at) EXPECT_EQ(fresh.screen().col(), c.waits_at) << c.shown;
    else EXPECT_EQ(fresh.text(15, 30, 22), "Is this correct? (Y/N)");
  }
}

TEST_F(Startup, ConfirmedHourIsSetWithTheRestOfTheTime) {
  at_time().key(key::right).type("5").key(key::f1);
  EXPECT_EQ(run().handed_over_to, "VELA-2");
  EXPECT_EQ(p.clock().time_text(), "15:30:00");
  HeadlessPlatform again(dir.path());
  again.type(" ").key(key::f1).type("080910Y");
  EXPECT_EQ(test::run_headless(again, startup::run).handed_over_to, "VELA-2");
  EXPECT_EQ(again.clock().time_text(), "08:09:10");
}

TEST_F(Startup, EscapeOnTheTimeScreenGoesBackToANewDateEntry) {
  at_date().type("01021991y").type("1").key(key::escape);
  run();
  EXPECT_EQ(p.text(1, 1, 16), "ONLINE: Date Set");
  EXPECT_EQ(date_line(), "Date: _1/02/1991");  // from the date just set
  // Escape at the time screen's question does the same.
  HeadlessPlatform again(dir.path());
  again.type(" ").key(key::f1).type("123456").key(key::escape);
  test::run_headless(again, startup::run);
  EXPECT_EQ(again.text(1, 1, 16), "ONLINE: Date Set");
  EXPECT_TRUE(again.started().empty());
}

TEST_F(Startup, MonochromeDisplayIsRefusedWithoutReadingTheConfiguration) {
  std::filesystem::remove(dir / "VELA-DA3");
  p.set_color_display(false);
  p.type("x\r ");
  EXPECT_TRUE(run().returned_to_system);
  EXPECT_EQ(p.text(8, 16, 50), "YOU ARE NOT USING A COLOR/GRAPHICS MONITOR ADAPTER");
  EXPECT_EQ(p.text(10, 15, 52), "THIS PROGRAM USES GRAPHICS AND REQUIRES THIS ADAPTER");
  EXPECT_EQ(p.text(20, 26, 29), " Press SPACE BAR to continue ");
  EXPECT_EQ(p.screen().cell(20, 26).fg, 0);
  EXPECT_EQ(p.screen().cell(20, 26).bg, 7);
  EXPECT_EQ(p.screen().cell(8, 16).fg, 7);
  EXPECT_EQ(p.bells(), 0);
}

struct FailureCase {
  const char* name;
  FileOp op;
  int err;
  bool after_banner;  // fail only once the banner is on the screen
  const char* code_line;
  bool banner_again;
};

// A platform whose configuration file fails once as the case says.
std::unique_ptr<HeadlessPlatform> failing_once(const test::ProgramDir& dir, const FailureCase& c) {
  auto p = std::make_unique<HeadlessPlatform>(dir.path());
  HeadlessPlatform& platform = *p;
  p->files().set_fault_hook([&platform, &c, failed = false](FileOp op, const std::filesystem::path& path) mutable {
    bool banner_shown = platform.text(7, 36, 9) == "VELACRAFT";
    if (failed || op != c.op || path.filename() != "VELA-DA3" || banner_shown != c.after_banner) return 0;
    failed = true;
    return c.err;
  });
  if (c.after_banner) p->type(" ").type_while_busy("\r");  // typed ahead: discarded
  return p;
}

TEST_F(Startup, ErrorScreenContinuesAtTheBannerOnlyWhenTheConfigurationIsMissing) {
  const FailureCase cases[] = {
      {"missing at start", FileOp::open, ENOENT, false, "ERROR CODE: 53.    File not found", true},
      {"missing after the banner", FileOp::open, ENOENT, true, "ERROR CODE: 53.    File not found", true},
      {"unreadable after the banner", FileOp::read, EIO, true, "ERROR CODE: 57.    Device I/O error", false},
  };
  for (const FailureCase& c : cases) {
    auto shown = failing_once(dir, c);
    test::run_headless(*shown, startup::run);
    EXPECT_NE(shown->row_text(9).find(c.code_line), std::string::npos) << c.name;
    EXPECT_EQ(shown->text(1, 65, 16), "ESCAPE: Date Set") << c.name;
    EXPECT_EQ(shown->text(16, 22, 37), "Press ENTER or ESCAPE key to continue") << c.name;
    EXPECT_EQ(shown->screen().cell(9, 30).fg, 7) << c.name;

    auto continued = failing_once(dir, c);
    continued->key(key::enter);
    test::run_headless(*continued, startup::run);
    EXPECT_EQ(continued->text(7, 36, 9) == "VELACRAFT", c.banner_again) << c.name;
    EXPECT_EQ(continued->text(1, 1, 16) == "ONLINE: Date Set", !c.banner_again) << c.name;
  }
}

TEST_F(Startup, FailedHandOverLeadsToANewDateEntryInTheConfiguredColours) {
  std::filesystem::remove(dir / "VELA-2");
  at_time().key(key::f1).key(key::escape);
  run();
  EXPECT_EQ(p.text(1, 1, 16), "ONLINE: Date Set");
  EXPECT_EQ(p.screen().cell(1, 1).fg, 14);
  EXPECT_EQ(p.screen().cell(1, 1).bg, 1);
}

TEST_F(Startup, WholeBanner) {
  run();
  EXPECT_TRUE(test::shows_screen(p.screen(), R"(




                                                             ─┐
                                                              │
                                   VELACRAFT                  │
                                                              │
                                                              │
                  └───────────────────────────────────────────┘

                     VELACRAFT Loudspeaker Design Workbench
                  Copyright (C) ORBELLE.  All rights reserved.



         This copy is licensed to one designer for use on one computer.
                 Copying it for any other use is not permitted.




                          Press SPACE BAR to continue)"));
}

TEST_F(Startup, WholeDateEntry) {
  p.type(" ");
  run();
  EXPECT_TRUE(test::shows_screen(p.screen(), R"(
ONLINE: Date Set                      VELA                 ESCAPE: Abort program
────────────────────────────────────────────────────────────────────────────────





                     Enter Date in the form Month/Day/Year

                            Must be after 01/01/1986

                                Date: _6/15/1990







────────────────────────────────────────────────────────────────────────────────
To accept current DATE: press F1 function key
To accept character: press ENTER (◄──┘) key
To correct: use cursor left (◄-) and cursor right (-►) keys)"));
}

}  // namespace
}  // namespace vela
