// vela graph FILE --png: the image's pixels in a PNG read back with libpng.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "platform/graphics_screen.h"
#include "shared/graph_image.h"

#include <png.h>

namespace vela::test {
namespace {

// Width and height stay 0 when reading fails, so a test's size checks stop it before it looks at a
// pixel.
struct Picture {
  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> grey;  // one byte per pixel
};

// Reads in libpng's two simplified steps: the first takes the size from the header, the second
// decodes the pixels. A failure in either gives a 0 by 0 picture.
Picture read_png(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture p;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return p;
  // Set between the two steps, since the first fills in the file's own format and PNG_IMAGE_SIZE
  // counts by the format asked for. With 8-bit grey and row stride 0 the rows lie packed, so pixel
  // (x, y) is grey[y * width + x].
  image.format = PNG_FORMAT_GRAY;
  p.grey.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.grey.data(), 0, nullptr)) return {};
  p.width = image.width;
  p.height = image.height;
  return p;
}

class Graph : public ::testing::Test {
 protected:
  Graph() {
    // A graph-like picture: box, dotted grid line, a curve and text.
    screen.box(200, 20, 639, 160);
    screen.line(300, 20, 300, 160, 1, 0x5555);
    // One point in each column, y from 60 to 149: x = 200 gives 1400 % 90 = 50, so y = 110.
    for (int x = 200; x < 640; ++x) screen.set_point(x, 60 + (x * 7) % 90);
    screen.write_at(1, 1, "ONLINE: Vented/14 dB Graph");
    // The tests compare with this same screen, so drawing on it after the file is written would
    // make them fail.
    dir.write("BOX1.GVR", graph_file_contents(screen));
  }
  std::string path(const char* name) const { return (dir / name).string(); }

  ProgramDir dir;
  GraphicsScreen screen;
};

TEST_F(Graph, PngHoldsTheImagesPixelsAtEachScaleSquareOrInTheScreensProportions) {
  // 4:3: 5 image rows become 12 picture rows at scale 1, repeated 3, 2, 3,
  // 2, 2 times, and 24 at scale 2, repeated 5, 5, 5, 5, 4 times.
  struct Case {
    bool square;
    int scale;
    png_uint_32 width, height;
    std::vector<int> repeats;  // of 5 image rows
  };
  for (const Case& c : {Case{true, 1, 640, 200, {1, 1, 1, 1, 1}}, Case{true, 3, 1920, 600, {3, 3, 3, 3, 3}},
                        Case{false, 1, 640, 480, {3, 2, 3, 2, 2}}, Case{false, 2, 1280, 960, {5, 5, 5, 5, 4}}}) {
    SCOPED_TRACE(testing::Message() << (c.square ? "square" : "4:3") << " scale " << c.scale);
    std::vector<std::string> args = {"graph", path("BOX1.GVR"), "--png", path("out.png")};
    if (c.scale > 1) args.insert(args.end(), {"--scale", std::to_string(c.scale)});
    if (c.square) args.push_back("--square");
    VelaRun r = run_vela(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    Picture p = read_png(dir.read("out.png"));
    ASSERT_EQ(p.width, c.width);
    ASSERT_EQ(p.height, c.height);
    std::vector<int> source;
    // The image row each picture row must show. With repeats 3, 2, 3, 2, 2 picture rows 0 to 2
    // show image row 0, rows 3 and 4 show row 1, and row 12 starts on image row 5; 40 such groups
    // make 480 rows.
    for (int k = 0; k < 200; ++k)
      for (int i = 0; i < c.repeats[k % 5]; ++i) source.push_back(k);
    ASSERT_EQ(source.size(), p.height);
    // Differences are counted, so a wrong picture gives one failure instead of up to 1,228,800.
    long differing = 0, lit = 0;
    for (png_uint_32 y = 0; y < p.height; ++y)
      for (png_uint_32 x = 0; x < p.width; ++x) {
        // Columns are repeated evenly in both proportions: at scale 3 columns 0 to 2 show image
        // column 0, and column 1919 shows 639.
        int want = screen.point(static_cast<int>(x) / c.scale, source[y]) ? 255 : 0;
        differing += p.grey[y * p.width + x] != want;
        lit += want != 0;
      }
    EXPECT_EQ(differing, 0);
    // Keeps an empty screen and an all-black picture from passing as equal.
    EXPECT_GT(lit, 1000);
  }
}

TEST_F(Graph, DamagedFileIsNamedAndNoPictureIsLeft) {
  std::string full = graph_file_contents(screen);
  // The first and last are cut short, the second has only its first byte changed. 1000 bytes less
  // the 7-byte header leave the 993 of the message.
  const std::pair<std::string, std::string> cases[] = {
      {full.substr(0, 5), "5 bytes, shorter than the 7-byte header"},
      {"\x3C" + full.substr(1), "kind byte 3Ch where a graph image has FDh"},
      {full.substr(0, 1000), "image length 16384 but only 993 image bytes in the file"},
  };
  dir.write("old.png", "an older picture");
  for (const auto& [bytes, why] : cases) {
    dir.write("BAD.GSR", bytes);
    for (const char* out : {"new.png", "old.png"}) {
      VelaRun r = run_vela({"graph", path("BAD.GSR"), "--png", path(out)});
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "vela: " + path("BAD.GSR") + ": not a graph image file: " + why + "\n");
    }
    EXPECT_FALSE(dir.exists("new.png"));
    EXPECT_EQ(dir.read("old.png"), "an older picture");
  }
  // The three are BOX1.GVR, old.png and BAD.GSR, which each case overwrites.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);  // no temporary left
}

TEST_F(Graph, CommandLineFailures) {
  // A wrong command line gives status 2; the runs after the loop have a sound command line but an
  // unreadable file, and give 1.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"graph", path("BOX1.GVR"), "--png", path("o.png"), "--scale", "9"},
       "vela: --scale 9: out of range, a whole number from 1 to 8\n"},
      {{"graph", path("BOX1.GVR"), "--png", path("o.png"), "--scale", "1.5"},
       "vela: --scale 1.5: out of range, a whole number from 1 to 8\n"},
      {{"graph", path("BOX1.GVR"), "--scale", "2"}, "vela: graph: --scale goes with --png\n"},
      {{"graph", path("BOX1.GVR"), "--square"}, "vela: graph: --square goes with --png\n"},
      {{"graph"}, "vela: graph: name one graph image file\n"},
  };
  for (const auto& [args, message] : cases) {
    VelaRun r = run_vela(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, message);
  }
  VelaRun missing = run_vela({"graph", path("NONE.GSR"), "--png", path("o.png")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "vela: " + path("NONE.GSR") + ": File not found\n");
  // A link to a folder exists under the name of an image file, so this fails later than a missing
  // name does. Only the status is checked.
  std::filesystem::create_directory_symlink(dir.path(), dir / "LINK.GSR");
  EXPECT_EQ(run_vela({"graph", path("LINK.GSR"), "--png", path("o.png")}).status, 1);
  EXPECT_FALSE(dir.exists("o.png"));
}

}  // namespace
}  // namespace vela::test
