/*
 * Drives the one-line text field, and the menu and yes/no questions, with scripted keys and
 * scripted time, then checks the returned value and the headless screen. Calls on the same
 * platform read on from one key script. When the script runs out during a wait, ScriptEnded leaves
 * the editor, so a test can look at a field that is still open. The underscore in the expected
 * texts is the cursor mark, which takes a cell of its own between the text left and right of the
 * cursor.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include "console/screen_frame.h"
#include "console/session.h"
#include "platform/keys.h"
#include "support/program_dir.h"

namespace vela {
namespace {

// The members depend on their order: p is built from the path of dir, and s on p. Here s supplies
// configuration and hooks, while edit makes a new session over the same p, so screen contents and
// unread keys carry over between calls.
class Editor : public ::testing::Test {
 protected:
  Editor() {
    s.config() = test::sample_configuration();
    s.normal();
  }
  // Hooks have to be set on s before this call, because they are assigned to the new session here.
  // The field starts where the cursor is put, at row 5, column 10.
  EditResult edit(std::string text, int max_length, EditorVariant variant = EditorVariant::standard) {
    Session session(p, variant);
    session.config() = s.config();
    session.hooks() = s.hooks();
    session.screen().locate(5, 10);
    return edit_line(session, std::move(text), max_length);
  }
  // Edits until the key script runs out, to look at the field mid-edit.
  void edit_until_script_ends(std::string text, int max_length) {
    try {
      edit(std::move(text), max_length);
    } catch (const ScriptEnded&) {
    }
  }
  test::ProgramDir dir;
  HeadlessPlatform p{dir.path()};
  Session s{p, EditorVariant::standard};
};

TEST_F(Editor, KeysEditTheText) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    int max_length;
    const char* text;
  };
  using namespace key;
  // In the insert case two cursor-left keys put the cursor between a and b, so X gives aXbc. In
  // the full field the 4 is dropped without a bell.
  const Case cases[] = {
      {"full field refuses", {'1', '2', '3', '4', enter}, 3, "123"},
      {"insert in the middle", {'a', 'b', 'c', left, left, 'X', enter}, 0, "aXbc"},
      {"backspace at the start", {'a', left, backspace, enter}, 0, "a"},
      {"right at the end", {'a', right, right, 'b', enter}, 0, "ab"},
      {"delete pulls the rest left", {'a', 'b', 'c', left, left, del, enter}, 0, "ac"},
      {"delete at the end", {'a', del, enter}, 0, "a"},
      {"backspace", {'a', 'b', backspace, 'c', enter}, 0, "ac"},
      {"character 127", {127, enter}, 0, "\x7F"},
      {"other keys ignored", {f5, page_up, 3, 'z', enter}, 0, "z"},
      {"max 0 means 245", std::vector<int>(250, 'x'), 0, ""},
  };
  for (const auto& c : cases) {
    HeadlessPlatform fresh(dir.path());
    for (int k : c.keys) fresh.key(k);
    // The row with 250 keys is recognised by its size: ENTER is added here, and 245 characters are
    // expected instead of the empty text in the table.
    if (c.keys.size() == 250) fresh.key(enter);
    Session session(fresh, EditorVariant::standard);
    session.screen().locate(5, 10);
    EditResult r = edit_line(session, "", c.max_length);
    std::string expected = c.keys.size() == 250 ? std::string(245, 'x') : c.text;
    EXPECT_EQ(r.text, expected) << c.name;
    EXPECT_FALSE(r.escape || r.up) << c.name;
    EXPECT_EQ(fresh.bells(), 0) << c.name;
  }
}

TEST_F(Editor, InsertedCharactersPushTheRightPartAlongOnScreen) {
  p.type("abc").key(key::left).key(key::left).type("X");
  edit_until_script_ends("", 10);
  // Two characters stand left of the cursor, so the mark is in column 10 + 2 = 12 and b moves on
  // to 13.
  EXPECT_EQ(p.text(5, 10, 6), "aX_bc ");
  EXPECT_EQ(p.screen().col(), 12);
}

TEST_F(Editor, EnterWithTheCursorInTheMiddleReturnsBothPartsAndRemovesTheMark) {
  p.type("abc").key(key::left).key(key::enter);
  EXPECT_EQ(edit("", 10).text, "abc");
  EXPECT_EQ(p.text(5, 10, 5), "abc  ");
  EXPECT_EQ(p.screen().row(), 6);
  EXPECT_EQ(p.screen().col(), 1);
}

// Both the starting text and the typed text are dropped. The result text is empty for either key,
// so a caller has to look at the flags.
TEST_F(Editor, EscapeAndCursorUpReturnAnEmptyText) {
  p.type("abc").key(key::escape);
  EditResult r = edit("x", 10);
  EXPECT_TRUE(r.escape);
  EXPECT_FALSE(r.up);
  EXPECT_EQ(r.text, "");
  p.type("abc").key(key::up);
  r = edit("", 10);
  EXPECT_TRUE(r.up);
  EXPECT_EQ(r.text, "");
}

TEST_F(Editor, TheClockVariantIgnoresCursorUpAndShowsTheTime) {
  p.set_host_time(0);
  p.set_seconds_per_poll(1);
  p.type("ab").key(key::up).idle(3).key(key::enter);
  EditResult r = edit("", 10, EditorVariant::clock);
  EXPECT_EQ(r.text, "ab");
  EXPECT_FALSE(r.up);
  std::string shown = p.text(1, 70, 11);
  EXPECT_EQ(shown.substr(8), " AM") << shown;  // the clock text ran while waiting
  EXPECT_NE(shown, std::string(11, ' '));
}

TEST_F(Editor, StoredNumberStartsTheFieldWithTheCursorAfterIt) {
  edit_until_script_ends(" 12.5", 10);
  EXPECT_EQ(p.text(5, 10, 7), " 12.5_ ");
  EXPECT_EQ(p.screen().col(), 15);
}

// The mark shows while elapsed time / 504 ms is even and is hidden while it is odd: 5039 / 504
// gives 9, hidden, and 5040 / 504 gives 10, shown. A wake for the clock that restarted the period
// would break the five-second cases.
TEST_F(Editor, TheMarkFlipsEveryBlinkPeriodWhateverTheWaitsInBetween) {
  // The clock variant also wakes at every second of the clock; the mark keeps
  // the same rhythm.
  const std::tuple<EditorVariant, int, char> cases[] = {
      {EditorVariant::standard, 0, '_'},    {EditorVariant::standard, 503, '_'},
      {EditorVariant::standard, 504, ' '},  {EditorVariant::standard, 1008, '_'},
      {EditorVariant::hooked, 504, ' '},    {EditorVariant::clock, 503, '_'},
      {EditorVariant::clock, 504, ' '},     {EditorVariant::clock, 5039, ' '},
      {EditorVariant::clock, 5040, '_'},
  };
  for (auto [variant, ms, mark] : cases) {
    HeadlessPlatform fresh(dir.path());
    fresh.pass_ms(ms);
    Session session(fresh, variant);
    session.screen().locate(5, 10);
    try {
      edit_line(session, "", 5);
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(fresh.text(5, 10, 1)[0], mark) << static_cast<int>(variant) << " " << ms;
  }
}

TEST_F(Editor, AnIdleFieldSleepsUntilItsNextDeadline) {
  // Ten seconds idle: the standard editor wakes once per flip, the clock
  // variant also once per second; never a wait without a deadline reason.
  for (auto [variant, most] : {std::pair{EditorVariant::standard, 21}, {EditorVariant::clock, 32}}) {
    HeadlessPlatform fresh(dir.path());
    fresh.pass_ms(10000);
    Session session(fresh, variant);
    session.screen().locate(5, 10);
    try {
      edit_line(session, "", 5);
    } catch (const ScriptEnded&) {
    }
    // Ten seconds hold 19 flips, as 10000 / 504 is 19.8, and the clock adds about ten wakes, so
    // both limits leave a little room.
    EXPECT_LE(static_cast<int>(fresh.timeouts().size()), most) << static_cast<int>(variant);
    for (int t : fresh.timeouts()) EXPECT_GT(t, 0);
  }
}

// The waits of 300 and 204 ms together reach the flip at 504. If the key began a new period, the
// mark would still stand after the a.
TEST_F(Editor, KeysDoNotRestartTheBlinkRhythm) {
  p.pass_ms(300).type("a").pass_ms(204);
  edit_until_script_ends("", 5);
  EXPECT_EQ(p.text(5, 10, 2), "a ");
}

TEST_F(Editor, BackspaceAndDeleteOnTheScreen) {
  // Backspace blanks the mark's column and the mark steps back; Delete pulls
  // the right part left under a mark that stays where it is.
  p.type("abc").key(key::backspace);
  edit_until_script_ends("", 10);
  EXPECT_EQ(p.text(5, 10, 4), "ab_ ");
  EXPECT_EQ(p.screen().col(), 12);
  p.type("abcd").key(key::left).key(key::left).key(key::left).key(key::del);
  edit_until_script_ends("", 10);
  EXPECT_EQ(p.text(5, 10, 6), "a_cd  ");
  EXPECT_EQ(p.screen().col(), 11);
}

TEST_F(Editor, WaitingKeysAreDiscardedWhenTheFieldBegins) {
  p.type_ahead("zz").type("a").key(key::enter);
  EXPECT_EQ(edit("", 10).text, "a");
}

TEST_F(Editor, HookedKeysRunTheirActionOnlyWhileSwitchedOn) {
  std::vector<int> seen;
  // The write leaves the cursor in row 10, so the 2 lands beside the 1 only if the editor returns
  // to the field after the action.
  s.hooks().action = [&](int k) {
    seen.push_back(k);
    p.screen().write_at(10, 1, "moved");
  };
  s.hooks().readout_keys = true;
  p.type("1").key(key::f2).key(key::f10).type("2").key(key::enter);
  EditResult r = edit("", 10, EditorVariant::hooked);
  EXPECT_EQ(r.text, "12");
  EXPECT_EQ(seen, std::vector<int>{key::f2});
  EXPECT_EQ(p.text(5, 10, 2), "12");  // the cursor came back to the field
}

TEST_F(Editor, MenuSelectionTakesOnlyTheExactNumbers) {
  // A result of 0 means no entry. The text has to match the number as written, so 01 and +1 fail
  // although their value is in range.
  const std::pair<const char*, int> cases[] = {
      {"1", 1}, {"7", 7}, {"8", 0}, {"0", 0}, {"01", 0}, {" 1", 0}, {"1 ", 0}, {"+1", 0}, {"", 0}, {"15", 0}};
  for (auto [text, entry] : cases) EXPECT_EQ(menu_choice(text, 7), entry) << text;
  EXPECT_EQ(menu_choice("15", 15), 15);

  // The menu asks until an entry fits: the 1 with a blank, cursor up and 12 are passed over before
  // 3 is taken.
  p.type("1 \r").key(key::up).type("12\r3\r");
  EXPECT_EQ(select_menu(s, 7), 3);
  EXPECT_EQ(p.text(19, 1, 16), "Select option > ");
  p.key(key::escape);
  EXPECT_EQ(select_menu(s, 7), std::nullopt);
}

TEST_F(Editor, YesNoQuestions) {
  p.type("x\ry\r");
  EXPECT_EQ(ask_yes_no(s, 10, 40, 1, false), Answer::yes);
  p.type("N\r");
  EXPECT_EQ(ask_yes_no(s, 10, 40, 1, false), Answer::no);
  // With the last argument false, cursor up is no answer and the question goes on to Escape; with
  // true it returns Answer::up.
  p.key(key::up).key(key::escape);
  EXPECT_EQ(ask_yes_no(s, 10, 40, 1, false), Answer::escape);
  p.key(key::up);
  EXPECT_EQ(ask_yes_no(s, 10, 40, 1, true), Answer::up);
}

TEST_F(Editor, WaitEnterEscapeIgnoresOtherKeys) {
  // The ENTER typed ahead has to be discarded, or the call would return false before it came to
  // Escape.
  p.type_ahead("\r").type("x").key(key::f1).key(key::escape);
  EXPECT_TRUE(wait_enter_escape(s));
  p.key(key::enter);
  EXPECT_FALSE(wait_enter_escape(s));
}

TEST_F(Editor, OnTheGraphicsScreenTypedTextBecomesPixelsUnderTheStatusLine) {
  p.select_graphics_mode();
  Session g(p, EditorVariant::standard);
  g.config() = s.config();
  draw_status_line(g, "Sealed System Design", "Select Graph", StatusTag::plain);
  g.platform().graphics().line(0, 12, 639, 12);
  g.screen().write_at(23, 22, "Enter Vb (L): ");
  // The waits add up to 200 ms, short of the flip at 504, so the mark is shown. The prompt's 14
  // characters end in column 35, and the field starts at 36, where the write left the cursor.
  p.type("12.5").pass_ms(100).key(key::left).pass_ms(100);
  try {
    edit_line(g, "", 0);
  } catch (const ScriptEnded&) {
  }
  // Mid-edit: the text, the cursor mark (in its shown phase) and the moved part.
  EXPECT_EQ(p.text(23, 22, 19), "Enter Vb (L): 12._5");
  EXPECT_EQ(p.row_trimmed(1).substr(0, 28), "ONLINE: Sealed System Design");
  EXPECT_EQ(p.text(1, 39, 4), "VELA");
  EXPECT_EQ(p.text(1, 61, 20), "ESCAPE: Select Graph");
  // The grid is read from the pixels: the top line at y = 12 lies where the
  // horizontal line character has its stroke, so row 2 reads as that.
  EXPECT_EQ(p.text(2, 1, 80), std::string(80, '\xC4'));
  EXPECT_FALSE(p.text_screen().text(23, 22, 5) == "Enter");  // nothing went to the text screen

  HeadlessPlatform fresh(dir.path());
  fresh.select_graphics_mode();
  Session f(fresh, EditorVariant::standard);
  f.config() = s.config();
  f.screen().locate(23, 22);
  fresh.type("BOX1").key(key::enter);
  EXPECT_EQ(edit_line(f, "", 8).text, "BOX1");
  EXPECT_EQ(fresh.text(23, 22, 6), "BOX1  ");
}

}  // namespace
}  // namespace vela
