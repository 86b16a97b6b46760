#include "graph_files_fixture.h"
#include "domain/graph_image.h"

namespace vela::test {
namespace {

using View = GraphFilesTest;

constexpr std::string_view view_prompt = "Press ENTER or ESCAPE to return to View Graphs Menu     ";

// A saved screen with a frame, a curve and text on every row the prompt
// will cover and leave.
void draw_sample_graph(GraphicsScreen& g) {
  g.box(0, 0, 639, 199);
  for (int x = 0; x < 640; ++x) g.set_point(x, 100 + (x * x) % 97 - 48);
  g.write_at(3, 2, "SEALED RESPONSE");
  g.write_at(23, 1, std::string(80, '#'));
}

TEST_F(View, TheSavedScreenComesBackPixelForPixelWithThePromptOverIt) {
  GraphicsScreen saved;
  draw_sample_graph(saved);
  save_graph_image(fs, "GRAPHS\\BOX1.GVR", saved);
  run("2\r");
  EXPECT_EQ(text(1, 1, 27), "ONLINE: View Graphs        ");
  EXPECT_EQ(row(3), list_line(1, "BOX1.GVR"));
  run("2\r1\r");
  ASSERT_TRUE(p->graphics_mode());
  EXPECT_EQ(text(23, 22, 56), view_prompt);
  EXPECT_EQ(text(23, 1, 21), std::string(21, '#'));
  EXPECT_EQ(text(23, 78, 3), "###");
  // Every pixel but those of the prompt's cells is the saved one.
  const GraphicsScreen& shown = p->graphics();
  int differing_outside = 0;
  for (int y = 0; y < graphics_height; ++y)
    for (int x = 0; x < graphics_width; ++x) {
      const bool under_prompt = y >= 176 && y < 184 && x >= 21 * 8 && x < 77 * 8;
      if (!under_prompt && shown.point(x, y) != saved.point(x, y)) ++differing_outside;
    }
  EXPECT_EQ(differing_outside, 0);
  EXPECT_EQ(text(3, 2, 15), "SEALED RESPONSE");
}

TEST_F(View, EnterOrEscapeGoBackToTextModeAndAFreshList) {
  GraphicsScreen saved;
  draw_sample_graph(saved);
  save_graph_image(fs, "GRAPHS\\BOX1.GVR", saved);
  for (std::string leave : {"\r", "\x1b"}) {
    run("2\r1\r" + leave);
    EXPECT_FALSE(p->graphics_mode()) << spell(leave);
    EXPECT_EQ(text(1, 1, 19), "ONLINE: View Graphs");
    EXPECT_EQ(row(3), list_line(1, "BOX1.GVR"));
    EXPECT_EQ(row(21), "Enter DATA number or press ENTER to continue  _");
    // The colours of the configuration, not those of the graphics screen.
    EXPECT_EQ(p->screen().cell(3, 5).fg, 14);
  }
  run("2\r1\r\r\x1b");
  EXPECT_EQ(row(4), "                1. List Graphs");
}

TEST_F(View, AFileThatIsNoGraphImageEndsOnTheErrorScreenInTextMode) {
  GraphicsScreen saved;
  draw_sample_graph(saved);
  const std::string short_image = graph_file_contents(saved).substr(0, 100);
  for (std::string bytes : {std::string(), std::string("not a graph image at all"), short_image}) {
    dir.write("GRAPHS/BAD.GVR", bytes);
    run("2\r1\r");
    EXPECT_FALSE(p->graphics_mode());
    EXPECT_EQ(error_text(), "ERROR CODE: 54.    Bad file mode");
    EXPECT_EQ(text(1, 52, 29), "ESCAPE: File Maintenance Menu");
    run("2\r1\r\r");
    EXPECT_EQ(row(4), "                1. List Graphs");
  }
}

}  // namespace
}  // namespace vela::test
