#include "platform/graphics_presenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/graph_picture.h"

namespace vela {
namespace {

struct MappingCase {
  std::string what;
  std::function<void(GraphicsScreen&)> draw;
  int row, col;
  char32_t shown;
};

// Cell (5, 30) covers x = 232-239, y = 32-39; cell (7, 27) x = 208-215, y = 48-55.
TEST(CharacterForm, ShowsWrittenTextAsTextAndOtherCellsAsBraille) {
  const MappingCase cases[] = {
      {"empty", [](GraphicsScreen&) {}, 5, 30, U' '},
      {"text written", [](GraphicsScreen& s) { s.write_at(5, 30, "A"); }, 5, 30, U'A'},
      {"text glyph next to a line",
       [](GraphicsScreen& s) {
         s.write_at(5, 30, "7");
         s.line(240, 0, 240, 199);
       },
       5, 30, U'7'},
      // x = 233 is the left dot column: all four dots.
      {"solid vertical line", [](GraphicsScreen& s) { s.line(233, 0, 233, 199); }, 5, 30, U'⡇'},
      {"solid horizontal line", [](GraphicsScreen& s) { s.line(200, 37, 639, 37); }, 5, 30, U'⠤'},
      // On y = 36 the line is exactly the glyph of the box-drawing character
      // 0xC4, and at y = 39 that of the underscore: still lines, not text.
      {"line equal to a glyph", [](GraphicsScreen& s) { s.line(200, 36, 639, 36); }, 5, 30, U'⠤'},
      {"line equal to the underscore", [](GraphicsScreen& s) { s.line(200, 39, 639, 39); }, 5, 30, U'⣀'},
      {"underscore written", [](GraphicsScreen& s) { s.write_at(5, 30, "_"); }, 5, 30, U'_'},
      {"written text a line crossed",
       [](GraphicsScreen& s) {
         s.write_at(5, 30, "A");
         s.line(232, 39, 239, 39);
       },
       5, 30, U'⣿'},
      {"spaces written, then a line",
       [](GraphicsScreen& s) {
         s.write_at(5, 30, " ");
         s.line(200, 39, 639, 39);
       },
       5, 30, U'⣀'},
      {"a label's character", [](GraphicsScreen& s) { s.label_cell(5, 30, '7', 233, 33, 238, 37); }, 5, 30, U'7'},
      // Pixels at y = 33, 35, 37, 39: every dot row holds one, every other is raised.
      {"5555h dotted vertical", [](GraphicsScreen& s) { s.line(233, 20, 233, 160, 1, 0x5555); },
       5, 30, U'⠅'},
      // Pixels at y = 33, 37 (x = 238, right dot column): the two dots, dotted as well.
      {"4444h dotted vertical", [](GraphicsScreen& s) { s.line(238, 20, 238, 160, 1, 0x4444); },
       5, 30, U'⠨'},
      // A phase that puts the pixels on the dot rows 1 and 3 still shows two dots.
      {"4444h dotted vertical, other phase",
       [](GraphicsScreen& s) { s.line(238, 22, 238, 160, 1, 0x4444); }, 5, 30, U'⢐'},
      // Pixels at x = 209, 213 on y = 50: one dot of the two in the row.
      {"4444h dotted horizontal", [](GraphicsScreen& s) { s.line(200, 50, 639, 50, 1, 0x4444); },
       7, 27, U'⠂'},
      {"diagonal curve segment", [](GraphicsScreen& s) { s.line(224, 24, 247, 47); }, 5, 30,
       U'⢣'},
      // The flat curve on y = 36 through the dotted vertical of x = 233: the
      // curve's row and the grid pixels it touches are strokes, the lone grid
      // pixels above and below are still shown.
      {"curve crossing a grid line",
       [](GraphicsScreen& s) {
         s.line(233, 20, 233, 160, 1, 0x5555);
         s.line(200, 36, 639, 36);
       },
       5, 30, U'⡧'},
      {"solid block", [](GraphicsScreen& s) { s.filled_box(232, 32, 239, 39); }, 5, 30, U'⣿'},
  };
  for (const auto& c : cases) {
    GraphicsScreen screen;
    c.draw(screen);
    EXPECT_EQ(static_cast<std::uint32_t>(shown_character(screen, c.row, c.col)),
              static_cast<std::uint32_t>(c.shown))
        << c.what;
  }
}

TEST(CharacterForm, ALoadedImageShowsItsTextCellsAsTextAndItsLinesAsBraille) {
  // A picture with nothing known of what was written: cells equal to a glyph
  // of text are text, cells equal to a line or block glyph stay lines.
  GraphicsScreen drawn;
  drawn.write_at(8, 1, "Fs (Hz): 30");
  drawn.line(0, 7, 639, 7);        // row 1: the underscore's glyph in every cell
  drawn.line(0, 36, 639, 36);      // row 5: the line glyph 0xC4
  drawn.filled_box(0, 80, 15, 87); // row 11, columns 1-2: full blocks
  GraphicsScreen shown;
  shown.load_image(drawn.image());
  std::u32string row8, row1;
  for (int c = 1; c <= 11; ++c) row8 += shown_character(shown, 8, c);
  EXPECT_EQ(row8, U"Fs (Hz): 30");
  EXPECT_EQ(shown_character(shown, 1, 40), U'⣀');
  EXPECT_EQ(shown_character(shown, 5, 40), U'⠤');
  EXPECT_EQ(shown_character(shown, 11, 1), U'⣿');
}

TEST(CharacterForm, LabelsHideTheirPixelsFromTheCellsAround) {
  // A digit glyph reaching from cell (5, 30) into (6, 30) below it: the
  // label's character stands in (5, 30), the cell below shows what else is
  // there, here a line on y = 47.
  GraphicsScreen screen;
  screen.box(233, 36, 238, 40);
  screen.line(200, 47, 639, 47);
  screen.label_cell(5, 30, '0', 233, 36, 238, 40);
  EXPECT_EQ(shown_character(screen, 5, 30), U'0');
  EXPECT_EQ(shown_character(screen, 6, 30), U'⣀');
  screen.write_at(5, 30, "x");
  EXPECT_EQ(shown_character(screen, 5, 30), U'x');
}

TEST(CharacterForm, AWindowPutBackBringsBackTheTextAndTheLabelsUnderIt) {
  // A window over panel text and a label: saved, cleared, written into,
  // and put back, as the design program's selection windows are.
  GraphicsScreen screen;
  screen.write_at(3, 1, "Driver");
  screen.box(185, 18, 190, 22);  // a digit glyph's rectangle reaching into cell (3, 24)
  screen.label_cell(3, 24, '0', 185, 18, 190, 22);
  const PixelBlock saved = screen.get(0, 13, 220, 171);
  screen.filled_box(0, 16, 207, 167, 0);
  screen.write_at(3, 1, "1. HALVARD ACOUSTICS     x");
  EXPECT_EQ(shown_character(screen, 3, 24), U' ');
  EXPECT_EQ(shown_character(screen, 3, 26), U'x');
  screen.put(0, 13, saved);
  std::u32string row;
  for (int c = 1; c <= 6; ++c) row += shown_character(screen, 3, c);
  EXPECT_EQ(row, U"Driver");
  EXPECT_EQ(shown_character(screen, 3, 24), U'0');
  EXPECT_EQ(shown_character(screen, 3, 7), U' ');
}

// What a terminal shows after the updates so far, cell by cell.
struct Terminal {
  std::array<char32_t, screen_rows * screen_cols> cells{};
  void apply(const std::vector<ShownCell>& updates) {
    for (const ShownCell& u : updates) cells[(u.row - 1) * screen_cols + u.col - 1] = u.ch;
  }
  void expect_shows(const GraphicsScreen& s) const {
    for (int r = 1; r <= screen_rows; ++r)
      for (int c = 1; c <= screen_cols; ++c)
        ASSERT_EQ(cells[(r - 1) * screen_cols + c - 1], shown_character(s, r, c)) << r << "," << c;
  }
};

TEST(CharacterForm, MovingOneLineSendsOnlyTheCellsItLeavesAndEnters) {
  GraphicsScreen screen;
  test::draw_graph(screen);
  CharacterPresenter presenter;
  Terminal terminal;
  auto first = presenter.update(screen);
  EXPECT_EQ(first.size(), static_cast<std::size_t>(screen_rows * screen_cols));
  terminal.apply(first);
  EXPECT_TRUE(presenter.update(screen).empty());

  test::ReadoutLine line(screen, 300);
  terminal.apply(presenter.update(screen));
  terminal.expect_shows(screen);
  std::size_t sent = 0;
  for (int x = 301; x <= 330; ++x) {
    line.move_to(x);
    auto step = presenter.update(screen);
    sent += step.size();
    EXPECT_LE(step.size(), 2u * 19) << "x = " << x;  // rows 3-21, the old and the new column
    for (const ShownCell& u : step) EXPECT_LE(std::abs((u.col - 1) * 8 - x), 16) << x;
    terminal.apply(step);
  }
  // A dot is 4 pixels wide: a step inside one changes no character.
  EXPECT_GE(sent, 30u / 4 * 19);
  terminal.expect_shows(screen);

  presenter.forget();
  EXPECT_EQ(presenter.update(screen).size(), static_cast<std::size_t>(screen_rows * screen_cols));
}

TEST(CharacterForm, AChangeRedecidesTheNeighbouringCells) {
  // Lone pixels at the right edge of cell (5, 30) become part of a stroke
  // when a short line in cell (5, 31) touches them.
  GraphicsScreen screen;
  screen.line(239, 20, 239, 160, 1, 0x5555);
  CharacterPresenter presenter;
  Terminal terminal;
  terminal.apply(presenter.update(screen));
  EXPECT_EQ(terminal.cells[4 * 80 + 29], U'⠨');
  screen.line(240, 34, 243, 34);
  terminal.apply(presenter.update(screen));
  terminal.expect_shows(screen);
  EXPECT_EQ(terminal.cells[4 * 80 + 29], U'⠸');
}

TEST(CharacterForm, TextWrittenOverEqualPixelsIsSentAgain) {
  GraphicsScreen screen;
  screen.line(0, 7, 639, 7);
  CharacterPresenter presenter;
  Terminal terminal;
  terminal.apply(presenter.update(screen));
  EXPECT_EQ(terminal.cells[9], U'⣀');
  screen.write_at(1, 10, "_");
  auto step = presenter.update(screen);
  EXPECT_EQ(step, (std::vector<ShownCell>{{1, 10, U'_'}}));
}

}  // namespace
}  // namespace vela
