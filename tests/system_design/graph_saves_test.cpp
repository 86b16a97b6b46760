#include "system_design/graph_saves.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "domain/graph_image.h"
#include "graph_fixture.h"
#include "platform/keys.h"
#include "system_design/power_screen.h"
#include "system_design/readout.h"

namespace vela::system_design {
namespace {

using test_support::GraphTest;

// Graph data location "B:", a folder with the marker; a response graph with
// its read-out on the screen.
class Saves : public GraphTest {
 protected:
  Saves() {
    dir.make_folder("graphs");
    dir.write("VELA.DRV", "B=graphs\n");
    dir.write("graphs/VELA.CRL", std::string(75, ' '));
    draw_response_screen(s, g, {"Vented/35 dB Graph     ", SystemType::vented, "Acme", "W12", "03-04-1988"},
                         GraphScale::db35);
    for (int i = 0; i < grid_points; ++i) plot_response_level(s, g, GraphScale::db35, i, -20.0f + i / 5.0f);
    s.screen().write_at(8, 9, " 30 ");
    show_readout(s, g);
    move_readout(s, g, 10);
  }
  std::string prompt_line() const { return p.text(23, 22, 55); }
};

TEST_F(Saves, NamedGraphIsTheScreenWithHeaderAndZeroGaps) {
  s.screen().write_at(23, 22, "Enter graph name (use DOS protocol):                ");
  ASSERT_EQ(save_named_graph(s, "BOX1", SystemType::vented, GraphKind::response), SaveResult::saved);
  std::string file = dir.read("graphs/BOX1.GVR");
  ASSERT_EQ(file.size(), 16391u);
  EXPECT_EQ(file.substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7));
  EXPECT_EQ(file.substr(7 + 8000, 192), std::string(192, '\0'));
  EXPECT_EQ(file.substr(7 + 16192, 192), std::string(192, '\0'));
  const GraphicsImage& image = screen().image();
  EXPECT_EQ(file.substr(7), std::string(image.begin(), image.end()));
  EXPECT_TRUE(g.readout_shown);  // saved with the read-out on it

  // The same name as a displacement-limited graph differs only in the extension.
  ASSERT_EQ(save_named_graph(s, "BOX1", SystemType::vented, GraphKind::displacement), SaveResult::saved);
  EXPECT_EQ(dir.read("graphs/BOX1.GVD"), file);
  // Saving again replaces the file.
  screen().set_point(0, 199);
  ASSERT_EQ(save_named_graph(s, "BOX1", SystemType::vented, GraphKind::response), SaveResult::saved);
  EXPECT_NE(dir.read("graphs/BOX1.GVR"), file);
}

TEST(GraphFileNames, ExtensionsAndRefusedNames) {
  EXPECT_EQ(graph_file_name("B:", "BOX1", SystemType::sealed, GraphKind::response), "B:BOX1.GSR");
  EXPECT_EQ(graph_file_name("B:", "BOX1", SystemType::vented, GraphKind::response), "B:BOX1.GVR");
  EXPECT_EQ(graph_file_name("", "box1", SystemType::sealed, GraphKind::displacement), "box1.GSD");
  EXPECT_EQ(graph_file_name("C:VELA\\", "X", SystemType::vented, GraphKind::displacement), "C:VELA\\X.GVD");
  for (const char* name : {"A.B", "..\\X", "/tmp/X", "C:X", "A\\B", "", "AB CD", "ABCDEFGHI"})
    EXPECT_EQ(vela::test::error_code_of([&] { graph_file_name("B:", name, SystemType::sealed, GraphKind::response); }),
              64)
        << name;
}

TEST_F(Saves, MissingMarkerAsksToTryAgain) {
  std::filesystem::remove(dir / "graphs/VELA.CRL");
  struct Case {
    std::vector<int> keys;
    SaveResult result;
  };
  const Case cases[] = {{{'N', key::enter}, SaveResult::skipped},
                        {{'y', key::enter}, SaveResult::retry_name},
                        {{key::escape}, SaveResult::escape},
                        {{'x', key::enter, 'n', key::enter}, SaveResult::skipped}};
  for (const Case& c : cases) {
    for (int k : c.keys) p.key(k);
    EXPECT_EQ(save_named_graph(s, "BOX1", SystemType::vented, GraphKind::response), c.result);
    EXPECT_TRUE(p.script_done());
    EXPECT_EQ(prompt_line().substr(0, 34), "File not found.  Try Again? (Y/N) ");
  }
  EXPECT_FALSE(dir.exists("graphs/BOX1.GVR"));
}

TEST_F(Saves, NamesThatAreNotDosNamesFailWithoutWriting) {
  for (const char* name : {"A.B", "..\\EVIL", "/tmp/EV"}) {
    p.key('N').key(key::enter);
    EXPECT_EQ(save_named_graph(s, name, SystemType::sealed, GraphKind::response), SaveResult::skipped) << name;
    EXPECT_EQ(prompt_line().substr(0, 33), "Bad file name.  Try Again? (Y/N) ") << name;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "graphs"), {}), 1);  // the marker alone
  EXPECT_FALSE(dir.exists("EVIL.GSR"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/EV.GSR"));
}

TEST_F(Saves, WriteFailureShowsItsMessage) {
  p.files().set_fault_hook([](FileOp op, const std::filesystem::path&) { return op == FileOp::write ? ENOSPC : 0; });
  p.key('N').key(key::enter);
  EXPECT_EQ(save_named_graph(s, "BOX1", SystemType::vented, GraphKind::response), SaveResult::skipped);
  EXPECT_EQ(prompt_line().substr(0, 29), "Disk full.  Try Again? (Y/N) ");
}

TEST_F(Saves, TemporaryGraphRoundTripsWithoutTheReadout) {
  ASSERT_TRUE(save_temporary_graph(s, g));
  EXPECT_FALSE(g.readout_shown);
  EXPECT_EQ(p.text(23, 22, 55), "Saving Present Response Graph in TEMPORARY File...     ");
  EXPECT_EQ(p.text(21, 1, 19), std::string(19, ' '));
  GraphicsImage saved = screen().image();
  EXPECT_EQ(dir.read("TEMP.GPH").size(), graph_file_bytes);

  draw_displacement_screen(s, g, {"Vented/35 dB Graph     ", SystemType::vented, "Acme", "W12", "03-04-1988"},
                           "Select Graph");
  ASSERT_NE(screen().image(), saved);
  ASSERT_TRUE(load_temporary_graph(s));
  EXPECT_EQ(screen().image(), saved);
  EXPECT_EQ(p.text(8, 9, 4), " 30 ");
}

TEST_F(Saves, TemporarySaveFailureOffersEnterToTryAgain) {
  int refusals = 1;
  p.files().set_fault_hook([&](FileOp op, const std::filesystem::path&) {
    return op == FileOp::open && refusals-- > 0 ? EROFS : 0;
  });
  p.key('x').key(key::enter);
  ASSERT_TRUE(save_temporary_graph(s, g));
  EXPECT_TRUE(p.script_done());
  // The retry wrote the saving message again over the failure's.
  EXPECT_EQ(p.text(23, 22, 55), "Saving Present Response Graph in TEMPORARY File...     ");
  EXPECT_TRUE(dir.exists("TEMP.GPH"));

  refusals = 1;
  p.key(key::escape);
  EXPECT_FALSE(save_temporary_graph(s, g));
  EXPECT_EQ(p.text(23, 22, 46), "Disk write protect.  Press ENTER to try again ");
}

TEST_F(Saves, TemporaryLoadFailureOffersEnterToTryAgain) {
  p.key(key::escape);
  EXPECT_FALSE(load_temporary_graph(s));
  EXPECT_EQ(p.text(23, 22, 42), "File not found.  Press ENTER to try again ");
  EXPECT_EQ(set_columns(12, 0, 639), std::vector<int>{});  // the screen was cleared first

  // Enter tries again.
  ASSERT_TRUE(save_temporary_graph(s, g));
  GraphicsImage saved = screen().image();
  int refusals = 1;
  p.files().set_fault_hook([&](FileOp op, const std::filesystem::path&) {
    return op == FileOp::open && refusals-- > 0 ? ENOENT : 0;
  });
  p.key(key::enter);
  EXPECT_TRUE(load_temporary_graph(s));
  EXPECT_TRUE(p.script_done());
  EXPECT_EQ(screen().image(), saved);
}

}  // namespace
}  // namespace vela::system_design
