#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cstdlib>
#include <tuple>

#include "graph_files_fixture.h"

namespace vela::test {
namespace {

using DataDisk = GraphFilesTest;

const char* const menu_row_4 = "                1. List Graphs";

TEST_F(DataDisk, NewDiskAsksTwiceThenWritesOnlyTheMarker) {
  std::filesystem::remove(dir / "GRAPHS" / "VELA.CRL");
  run("4\r");
  EXPECT_EQ(text(1, 1, 30), "ONLINE: Make a Graph Data Disk");
  EXPECT_EQ(text(1, 46, 35), "ESCAPE: Graph File Maintenance Menu");
  EXPECT_EQ(text(6, 19, 43), "This Routine will not destroy any disk data");
  EXPECT_EQ(text(8, 7, 68), "Use this routine ONLY when making a new GRAPH FILE Diskette or a new");
  EXPECT_EQ(text(10, 13, 55), "(or additional) GRAPH FILE directory on your hard disk.");
  EXPECT_EQ(row(12), "         Do you wish to continue and make a New GRAPH FILE Disk? (Y/N) _");
  // One character only: YES leaves Y in the field, and q asks again.
  run("4\rq\rYES");
  EXPECT_EQ(text(12, 72, 3), "Y_ ");
  run("4\rq\ry\r");
  const std::tuple<int, int, std::string> insert[] = {
      {6, 8, "Insert a blank, formatted diskette in your Graph Data Disk Drive."},
      {8, 10, "If using a Hard Disk, make certain the path/drive has been set"},
      {10, 15, "using the Configure Routine. (access from MAIN MENU)"},
      {12, 26, "Press ENTER to make directory."}};
  for (const auto& [r, col, line] : insert) EXPECT_EQ(row(r), std::string(col - 1, ' ') + line);
  EXPECT_FALSE(dir.exists("GRAPHS/VELA.CRL"));
  run("4\ry\r\r");
  EXPECT_EQ(text(14, 21, 40), "GRAPH FILE DISK SUCCESSFULLY INITIALIZED");
  EXPECT_EQ(spell(row(21)), spell("Press ENTER (\x11\xC4\xC4\xD9) key to continue"));
  EXPECT_EQ(dir.read("GRAPHS/VELA.CRL"), marker_record());
  run("4\ry\r\r\r");
  EXPECT_EQ(row(4), menu_row_4);
}

TEST_F(DataDisk, NoEscapeOrEscapeAtTheInsertRequestWriteNothing) {
  std::filesystem::remove(dir / "GRAPHS" / "VELA.CRL");
  for (std::string keys : {"4\rn\r", "4\rN\r", "4\r\x1b", "4\ry\r\x1b"}) {
    run(keys);
    EXPECT_EQ(row(4), menu_row_4) << spell(keys);
    EXPECT_FALSE(dir.exists("GRAPHS/VELA.CRL"));
  }
}

TEST_F(DataDisk, AnExistingMarkerIsRewrittenAndTheGraphsStay) {
  add_graphs(3);
  std::string old(75, '#');
  dir.write("GRAPHS/VELA.CRL", old);
  run("4\ry\r\r\r1\r");
  EXPECT_EQ(dir.read("GRAPHS/VELA.CRL"), marker_record());
  std::vector<std::string> names = found();
  ASSERT_EQ(names.size(), 3u);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(row(2 + k), list_line(k, names[k - 1]));
  EXPECT_EQ(dir.read("GRAPHS/G2.GVR"), "graph");
}

TEST_F(DataDisk, AMissingFolderIsPathNotFoundAndIsNotCreated) {
  set_location("NOSUCH\\");
  run("4\ry\r\r");
  EXPECT_EQ(error_text(), "ERROR CODE: 76.    Path not found");
  EXPECT_EQ(text(1, 1, 21), "ONLINE: Error Control");
  EXPECT_EQ(text(1, 52, 29), "ESCAPE: File Maintenance Menu");
  EXPECT_NE(row(16).find("Press ENTER or ESCAPE key to return to FILE MAINTENANCE MENU"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "NOSUCH"));
  run("4\ry\r\r\r");
  EXPECT_EQ(row(4), menu_row_4);
}

TEST_F(DataDisk, AMissingMarkerFailsEveryEntryButTheNewDisk) {
  add_graphs(2);
  std::filesystem::remove(dir / "GRAPHS" / "VELA.CRL");
  for (std::string keys : {"1\r", "2\r", "3\r", "5\r\r"}) {
    run(keys);
    EXPECT_EQ(error_text(), "ERROR CODE: 53.    File not found") << spell(keys);
    run(keys + "\x1b");
    EXPECT_EQ(row(4), menu_row_4);
  }
}

TEST_F(DataDisk, FreeSpaceScreenThenTheFigure) {
  run("5\r");
  EXPECT_EQ(text(1, 1, 28), "ONLINE: Read Free Disk Space");
  EXPECT_EQ(text(1, 52, 29), "ESCAPE: File Maintenance Menu");
  EXPECT_EQ(text(6, 17, 45), "If using floppy disks for GRAPH data storage,");
  EXPECT_EQ(text(7, 23, 35), "insert your floppy data disk in the");
  EXPECT_EQ(text(8, 20, 40), "GRAPH DATA DISK DRIVE before continuing.");
  EXPECT_EQ(spell(text(11, 14, 52)), spell("\xC9" + std::string(31, '\xCD') + "\xD1" + std::string(18, '\xCD') + "\xBB"));
  EXPECT_EQ(spell(text(13, 14, 52)),
            spell("\xBA        Free Disk Space (bytes)\xB3" + std::string(18, ' ') + "\xBA"));
  EXPECT_EQ(spell(text(15, 14, 52)), spell("\xC8" + std::string(31, '\xCD') + "\xCF" + std::string(18, '\xCD') + "\xBC"));
  EXPECT_EQ(spell(row(21)), spell("Press ENTER (\x11\xC4\xC4\xD9) key to continue"));
  run("5\r\r");
  const std::string figure = text(13, 47, 18);
  ASSERT_EQ(figure[0], ' ');
  EXPECT_GT(std::stoull(figure.substr(1)), 0u);
  run("5\r\r\r");
  EXPECT_EQ(row(4), menu_row_4);
  run("5\r\x1b");
  EXPECT_EQ(row(4), menu_row_4);
}

// The figure is asked of the folder the location names; a location that ends
// in the start of a name (its marker GRAPHS\OLDVELA.CRL, its graphs
// GRAPHS\OLD*.G*) names the folder before that name, as the search does.
TEST_F(DataDisk, FreeSpaceAsksForTheFolderOfTheLocation) {
  dir.write("GRAPHS/OLDVELA.CRL", marker_record());
  dir.write("VELA.CRL", marker_record());
  const std::pair<std::string, std::filesystem::path> cases[] = {
      {"GRAPHS\\", dir / "GRAPHS"}, {"GRAPHS\\OLD", dir / "GRAPHS"}, {"", dir.path()}};
  for (const auto& [location, folder] : cases) {
    set_location(location);
    HeadlessPlatform q(dir.path());
    std::vector<std::filesystem::path> asked;
    q.files().set_fault_hook([&](FileOp op, const std::filesystem::path& path) {
      if (op == FileOp::free_space) asked.push_back(path);
      return 0;
    });
    q.type("5\r\r");
    run_headless(q, graph_files::run);
    EXPECT_EQ(q.row_trimmed(9), "") << location;
    ASSERT_EQ(asked.size(), 1u) << location;
    EXPECT_EQ(std::filesystem::weakly_canonical(asked.front()), std::filesystem::weakly_canonical(folder))
        << location;
    EXPECT_GT(std::stoull(q.text(13, 48, 17)), 0u) << location;
  }
}

// The figure is that of the file system holding the graph data folder, here
// a memory file system reached through a drive letter.
TEST_F(DataDisk, FreeSpaceIsTheGraphFoldersFileSystem) {
  std::string shm = "/dev/shm/vela-graphs-XXXXXX";
  struct stat here{}, there{};
  if (::stat("/dev/shm", &there) != 0 || ::stat(dir.path().c_str(), &here) != 0 || here.st_dev == there.st_dev)
    GTEST_SKIP() << "no second file system";
  ASSERT_NE(::mkdtemp(shm.data()), nullptr);
  dir.write("VELA.DRV", "B=" + shm + "\n");
  FileSystem(dir.path()).write_all("B:VELA.CRL", marker_record());
  set_location("B:");
  run("5\r\r");
  struct statvfs graphs{}, program{};
  ::statvfs(shm.c_str(), &graphs);
  ::statvfs(dir.path().c_str(), &program);
  const double expected = static_cast<double>(graphs.f_bavail) * static_cast<double>(graphs.f_frsize);
  const double elsewhere = static_cast<double>(program.f_bavail) * static_cast<double>(program.f_frsize);
  const double shown = std::stod(text(13, 48, 17));
  std::filesystem::remove_all(shm);
  EXPECT_NEAR(shown, expected, expected * 0.01 + 1e6);
  EXPECT_GT(std::abs(shown - elsewhere), std::abs(shown - expected));
}

}  // namespace
}  // namespace vela::test
