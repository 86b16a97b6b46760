#include <algorithm>
#include <set>

#include "graph_files_fixture.h"

namespace vela::test {
namespace {

using graph_files::find_graph_files;
using graph_files::search_pattern;
using Library = GraphFilesTest;

// The question with its answer field at column 57.
std::string delete_question(const std::string& name) {
  std::string q = "Do you really want to delete graph: " + name + "? (Y/N)";
  q.resize(56, ' ');
  return q + "_";
}

TEST(GraphSearch, PatternIsTheLocationWithItsDriveLetterInUpperCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\GRAPHS\\", "C:\\GRAPHS\\*.g*"}, {"\\GRAPHS\\", "\\GRAPHS\\*.g*"}, {"", "*.g*"},
      {"b:", "B:*.g*"},                     {"graphs\\", "graphs\\*.g*"}};
  for (auto [location, pattern] : cases) EXPECT_EQ(search_pattern(location), pattern) << location;
}

TEST_F(Library, SearchFindsExtensionsBeginningWithGInAnyCaseThroughTheDriveTable) {
  dir.make_folder("FLOPPY");
  dir.write("VELA.DRV", "B=FLOPPY\n");
  dir.write("FLOPPY/VELA.CRL", marker_record());
  for (const char* name : {"BOX1.GVR", "box2.gsr", "Mix.Gsd", "B3.G", "NOTE.TXT", "PLAIN", "VELA.CRL"})
    dir.write(std::string("FLOPPY/") + name, "x");
  dir.make_folder("FLOPPY/SUB.GVR");
  for (std::string location : {"B:", "b:"}) {
    graph_files::GraphList list = find_graph_files(fs, location);
    std::vector<std::string> names = list.names;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"B3.G", "BOX1.GVR", "Mix.Gsd", "box2.gsr"})) << location;
    EXPECT_EQ(list.file_name(1), "B:" + list.names[0]);
  }
  // A location that is not a folder name searches its folder for the names
  // that begin with it, and reaches the files found there.
  dir.write("GRAPHS/OLD1.GVR", "x");
  dir.write("GRAPHS/NEW1.GVR", "x");
  dir.write("GRAPHS/OLDVELA.CRL", marker_record());
  graph_files::GraphList odd = find_graph_files(fs, "GRAPHS\\OLD");
  EXPECT_EQ(odd.names, std::vector<std::string>{"OLD1.GVR"});
  EXPECT_EQ(odd.file_name(1), "GRAPHS\\OLD1.GVR");
  // An empty location is the program directory, where the design program
  // keeps TEMP.GPH; the programs and supplied files have no G extension.
  dir.write("VELA.CRL", marker_record());
  dir.write("TEMP.GPH", "x");
  EXPECT_EQ(find_graph_files(fs, "").names, std::vector<std::string>{"TEMP.GPH"});
}

TEST_F(Library, NoGraphsAtEveryEntryUntilOneIsSaved) {
  for (std::string entry : {"1", "2", "3"}) {
    for (std::string leave : {"\r", "\x1b"}) {
      run(entry + "\r");
      EXPECT_EQ(row(4), "NO GRAPHS IN FILE") << entry;
      EXPECT_EQ(spell(row(21)), spell("Press ENTER (\x11\xC4\xC4\xD9) key to continue"));
      EXPECT_EQ(row(3), "");
      run(entry + "\r" + leave);
      EXPECT_EQ(row(4), "                1. List Graphs") << entry;
    }
  }
  add_graphs(1);
  run("1\r");
  EXPECT_EQ(row(3), list_line(1, "G1.GVR"));
  EXPECT_EQ(text(1, 1, 25), "ONLINE: List Graphs      ");
  EXPECT_EQ(text(1, 46, 35), "ESCAPE: Graph File Maintenance Menu");
}

TEST_F(Library, SeventeenGraphsMakeOnePageEighteenTwo) {
  add_graphs(17);
  run("1\r");
  std::vector<std::string> names = found();
  for (int k = 1; k <= 17; ++k) EXPECT_EQ(row(2 + k), list_line(k, names[k - 1]));
  EXPECT_EQ(spell(row(21)), spell("Press ENTER (\x11\xC4\xC4\xD9) key to continue"));
  run("1\r\r");
  EXPECT_EQ(row(4), "                1. List Graphs");  // the one page was the last

  add_graphs(18);
  names = found();
  run("1\r\r");
  EXPECT_EQ(row(3), list_line(18, names[17]));
  for (int r = 4; r <= 19; ++r) EXPECT_EQ(row(r), "") << r;
  EXPECT_EQ(spell(row(21)), spell("Press ENTER (\x11\xC4\xC4\xD9) key to continue"));
  run("1\r\r\r");
  EXPECT_EQ(row(4), "                1. List Graphs");
  run("1\r\x1b");  // Escape after the first page
  EXPECT_EQ(row(4), "                1. List Graphs");
}

TEST_F(Library, OnlyTheFirst111GraphsFoundAreListedInTheirLayout) {
  add_graphs(112);
  std::vector<std::string> names = found();
  ASSERT_EQ(names.size(), 111u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 111u);
  // Pages of 17: the seventh holds entries 103 to 111.
  run("1\r" + std::string(6, '\r'));
  for (int k = 103; k <= 111; ++k) EXPECT_EQ(row(k - 100), list_line(k, names[k - 1]));
  EXPECT_EQ(text(3, 1, 5), " 103" + names[102].substr(0, 1));
  EXPECT_EQ(row(12), "");
  // Entry 100 picked on its page names the hundredth graph.
  run("3\r" + std::string(5, '\r') + "100\r");
  EXPECT_EQ(row(4), delete_question(names[99]));
}

TEST_F(Library, PickTakesAnyNumberListedSoFarAndNothingElse) {
  add_graphs(20);
  std::vector<std::string> names = found();
  run("3\r");
  EXPECT_EQ(row(21), "Enter DATA number or press ENTER to continue  _");
  // 18 is not listed yet, 0 and 2.5 are no entry numbers: each asks again.
  run("3\r18\r0\r2.5\r");
  EXPECT_EQ(row(21), "Enter DATA number or press ENTER to continue  _");
  EXPECT_EQ(row(3), list_line(1, names[0]));
  // On the second page, with entries 18 to 20 showing, 5 is chosen.
  run("3\r\r");
  EXPECT_EQ(row(3), list_line(18, names[17]));
  EXPECT_EQ(row(6), "");
  run("3\r\r\r5\r");  // Enter on the last page asks again
  EXPECT_EQ(row(4), delete_question(names[4]));
  for (int r : {3, 5, 6, 21}) EXPECT_EQ(row(r), "") << r;
  // Escape at the number leaves for the menu.
  run("3\r\x1b");
  EXPECT_EQ(row(4), "                1. List Graphs");
}

TEST_F(Library, DeleteAsksNoGivesAFreshScreenYesDeletesAtOnce) {
  add_graphs(3);
  std::vector<std::string> names = found();
  const std::string doomed = names[1];
  // Anything but Y or N asks again; the field takes two characters.
  run("3\r2\ryes\r");
  EXPECT_EQ(text(4, 57, 3), "_  ");
  run("3\r2\rn\r");
  EXPECT_EQ(text(1, 1, 28), "ONLINE: Delete a Graph      ");
  EXPECT_EQ(row(3), list_line(1, names[0]));
  EXPECT_TRUE(dir.exists("GRAPHS/" + doomed));
  run("3\r2\rY\r");
  EXPECT_EQ(row(6), "Deleting graph " + doomed + "...");
  EXPECT_EQ(spell(row(21)), spell("Press ENTER (\x11\xC4\xC4\xD9) key to continue"));
  EXPECT_FALSE(dir.exists("GRAPHS/" + doomed));
  EXPECT_EQ(found().size(), 2u);
  // Enter leads to a fresh delete screen without it; Escape there to the menu.
  add_graphs(3);
  run("3\r2\ry\r\r");
  EXPECT_EQ(row(5), "");
  names = found();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(row(3), list_line(1, names[0]));
  EXPECT_EQ(row(4), list_line(2, names[1]));
  run("3\r1\ry\r\x1b");
  EXPECT_EQ(row(4), "                1. List Graphs");
  EXPECT_EQ(found().size(), 1u);
  EXPECT_TRUE(dir.exists("GRAPHS/VELA.CRL"));
}

TEST_F(Library, DeleteRefusesALinkPutAtTheNameAfterTheList) {
  add_graphs(2);
  dir.write("VICTIM", "precious");
  const std::string doomed = found()[0];
  // Another user puts a link to a file elsewhere at the chosen graph's name
  // while Y is typed.
  p = std::make_unique<HeadlessPlatform>(dir.path());
  p->files().set_fault_hook([&](FileOp op, const std::filesystem::path& path) {
    if (op == FileOp::remove && path.filename() == doomed && !std::filesystem::is_symlink(path)) {
      std::filesystem::remove(path);
      std::filesystem::create_symlink(dir / "VICTIM", path);
    }
    return 0;
  });
  p->type("3\r1\ry\r");
  run_headless(*p, graph_files::run);
  EXPECT_EQ(error_text(), "ERROR CODE: 75.    Path/file access error");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "GRAPHS" / doomed));
  EXPECT_EQ(dir.read("VICTIM"), "precious");
}

}  // namespace
}  // namespace vela::test
