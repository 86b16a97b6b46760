/*
 * Checks that a graphics screen survives the trip to a file and back, and that a bad file leaves
 * the screen alone. A screen is drawn in memory and saved through the fixture's FileSystem, then
 * judged by the raw bytes in the folder or by loading it into a second screen. Header bytes are
 * built by hand here, so the format is checked apart from the code that writes it.
 */
#include "domain/graph_image.h"

#include <gtest/gtest.h>

#include "support/program_dir.h"

namespace vela {
namespace {

using test::error_code_of;

// A screen with something in every part: lines, a filled corner, text.
void draw_sample(GraphicsScreen& g) {
  g.box(200, 20, 639, 160);
  g.line(200, 160, 639, 20, 1, 0x5555);
  g.filled_box(0, 190, 50, 199);
  g.write_at(23, 22, "Saving Present Response Graph in TEMPORARY File...     ");
}

std::string header(std::uint8_t kind, std::uint16_t length) {
  return {static_cast<char>(kind), '\x00', '\xB8', '\x00', '\x00', static_cast<char>(length & 0xFF),
          static_cast<char>(length >> 8)};
}

class GraphImage : public ::testing::Test {
 protected:
  test::ProgramDir dir;
  FileSystem files{dir.path()};
};

TEST_F(GraphImage, FileIsTheHeaderAndTheImageWithZeroGaps) {
  GraphicsScreen g;
  g.filled_box(0, 0, 639, 199);
  save_graph_image(files, "TEMP.GPH", g);
  std::string bytes = dir.read("TEMP.GPH");
  ASSERT_EQ(bytes.size(), 16391u);
  EXPECT_EQ(bytes.substr(0, 7), header(0xFD, 0x4000));
  for (std::size_t i = 0; i < 16384; ++i) {
    // A row of 640 pixels takes 80 bytes, and 100 rows take 8000. The even rows start at 0 and the
    // odd rows at 8192, which leaves 192 unused bytes after both halves.
    bool gap = (i >= 8000 && i < 8192) || i >= 16192;
    ASSERT_EQ(static_cast<std::uint8_t>(bytes[7 + i]), gap ? 0x00 : 0xFF) << "image byte " << i;
  }
}

TEST_F(GraphImage, SavedScreenLoadsBackPixelForPixelAndReplacesAnOldFile) {
  dir.make_folder("GRAPHS");
  GraphicsScreen first;
  first.filled_box(0, 0, 639, 199);
  save_graph_image(files, "GRAPHS\\BOX1.GVR", first);

  GraphicsScreen g;
  draw_sample(g);
  save_graph_image(files, "GRAPHS\\BOX1.GVR", g);  // replaced without a question
  EXPECT_EQ(dir.read("GRAPHS/BOX1.GVR").size(), graph_file_bytes);

  GraphicsScreen shown;
  // Start from a fully lit screen, so that pixels the load failed to clear show up as differences.
  shown.filled_box(0, 0, 639, 199);
  load_graph_image(files, "GRAPHS\\BOX1.GVR", shown);
  EXPECT_EQ(shown.image(), g.image());
  EXPECT_EQ(shown.text(23, 22, 29), "Saving Present Response Graph");
}

TEST_F(GraphImage, ReaderTakesTheLengthFromTheHeaderAndIgnoresWhatFollows) {
  GraphicsScreen g;
  g.filled_box(0, 0, 639, 199);
  // 80 image bytes: pixel row 0 only, then junk that must not land anywhere.
  std::string bytes = header(0xFD, 80) + std::string(80, '\x0F') + std::string(16384, '\xAA');
  load_graph_bytes(bytes, g);
  EXPECT_EQ(g.image()[0], 0x0F);
  EXPECT_EQ(g.image()[79], 0x0F);
  EXPECT_EQ(g.image()[80], 0xFF);    // row 2 as it was
  EXPECT_EQ(g.image()[8192], 0xFF);  // row 1 as it was
  EXPECT_EQ(g.point(4, 0), 1);
  // The high bit is the leftmost pixel: 0x0F leaves columns 0 to 3 dark and lights 4 to 7.
  EXPECT_EQ(g.point(3, 0), 0);
}

TEST_F(GraphImage, DamagedFilesFailWith54AndLeaveTheScreenAsItWas) {
  const std::string image(16384, '\x11');
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each case breaks one rule. 0x4001 announces 16385 bytes and the file really holds them, so the
  // screen size alone can refuse it.
  const Case cases[] = {
      {"empty", ""},
      {"shorter than the header", header(0xFD, 0x4000).substr(0, 6)},
      {"another kind byte", header(0xFE, 0x4000) + image},
      {"length beyond the file", header(0xFD, 0x4000) + image.substr(0, 16383)},
      {"length beyond the screen", header(0xFD, 0x4001) + image + "x"},
      {"header only, length given", header(0xFD, 1)},
  };
  for (const Case& c : cases) {
    dir.write("BAD.GSR", c.bytes);
    GraphicsScreen g;
    draw_sample(g);
    const GraphicsImage before = g.image();
    const auto version = g.version();
    EXPECT_EQ(error_code_of([&] { load_graph_image(files, "BAD.GSR", g); }), 54) << c.name;
    EXPECT_EQ(g.image(), before) << c.name;
    // An unchanged image is not enough: the version must not move either.
    EXPECT_EQ(g.version(), version) << c.name;
  }
}

TEST_F(GraphImage, MissingFileFailsWith53) {
  GraphicsScreen g;
  EXPECT_EQ(error_code_of([&] { load_graph_image(files, "NONE.GVR", g); }), 53);
}

}  // namespace
}  // namespace vela
