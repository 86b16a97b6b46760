// Choice 11: the box search's entry screen, its listing and report, the
// 500-entry limit and the saved criteria.
#include "search_fixture.h"

namespace vela::test {
namespace {

using driver_disk::Field;

class BoxSearch : public SearchTest {
 protected:
  BoxSearch() {
    add_brands({"ACME", "BOLT"});
    driver_disk::ModelRecord fits = model("FIT", 28, 0.31f, 140);
    fits.value(Field::ref_eff) = 0.65f;
    fits.value(Field::sd) = 0.0214f;
    // Fits a vented B6 box only at q = 0.70, a row a vented search skips.
    write_models("FILE1", {fits, model("BIG", 28, 0.31f, 200), model("HIGHQ", 70, 0.7f, 24.89f)});
    write_models("FILE2", {model("ALSO", 30, 0.3f, 135.5f)});
  }
  // Choice 11: Vb 50, F3 30, vented B6, 10 %, then the output.
  void search_b6(std::string_view output) { type("11\r50\r30\r6\r10\r").type(output).type("\r"); }
};

TEST_F(BoxSearch, EntryScreen) {
  type("11\r");
  run_script();
  EXPECT_EQ(row(1).substr(0, 31), "ONLINE: Search Models by Box/F3");
  EXPECT_EQ(at(4, 16, "SPECIFY SYSTEM SPECIFICATIONS"), "SPECIFY SYSTEM SPECIFICATIONS");
  EXPECT_EQ(at(6, 26, 21), "Box  Volume (liters)\xB3");
  EXPECT_EQ(at(10, 21, 26), "SB2, VB4 or VB6 Alignment\xB3");
  EXPECT_EQ(at(11, 33, 14), "Enter (2/4/6)\xB3");
  EXPECT_EQ(at(15, 17, 30), "List to (S)creen or (P)rinter\xB3");
  EXPECT_EQ(at(17, 14, 1), "\xC8");
  EXPECT_EQ(screen().screen().row(), 6);
}

TEST_F(BoxSearch, RefusedEntriesAskForTheSameItem) {
  struct Case {
    std::string keys;
    int waiting_row;
  } cases[] = {
      {"0\r", 6},          {"abc\r", 6},        {"100001\r", 6},     {"100000\r", 8},
      {"50\r4\r", 8},      {"50\r1001\r", 8},   {"50\r5\r", 11},     {"50\r1000\r", 11},
      {"50\r30\r3\r", 11}, {"50\r30\r22\r", 11}, {"50\r30\r\r", 11},  {"50\r30\r2\r", 13},
      {"50\r30\r2\r0\r", 13}, {"50\r30\r2\r101\r", 13}, {"50\r30\r2\r100\r", 15},
  };
  for (const Case& c : cases) {
    new_script();
    type("11\r").type(c.keys);
    run_script();
    EXPECT_EQ(screen().screen().row(), c.waiting_row) << spell(c.keys);
  }
}

TEST_F(BoxSearch, CursorUpAndTheOutputQuestion) {
  type("11\r").key(key::up).type("50\r").key(key::up);
  run_script();
  EXPECT_EQ(screen().screen().row(), 6);  // up on the box volume stays there
  EXPECT_EQ(at(6, 47, 4), " 50_");
  type("\r30\r6\r10\r");
  run_script();
  EXPECT_EQ(screen().screen().row(), 15);
  EXPECT_EQ(screen().screen().col(), 51);
  type("x\r").key(key::up);  // asks again; then back to the variance
  run_script();
  EXPECT_EQ(screen().screen().row(), 13);
  EXPECT_EQ(at(13, 47, 4), " 10_");
}

TEST_F(BoxSearch, ScreenListingAndSavedCriteria) {
  search_b6("S");
  run_script();
  EXPECT_EQ(row(3), "Vb(l)= 50      F3(Hz)= 30      Align= Vented, B6     Var(%)= 10");
  EXPECT_EQ(row(4), "BRAND NAME          MODEL NUMBER        EFFICIENCY(%)      PISTON AREA (SQ M)");
  EXPECT_EQ(row(5), std::string(80, '\xC4'));
  EXPECT_EQ(row(6), "ACME                FIT                  .65" + std::string(15, ' ') + " .0214");
  EXPECT_EQ(row(7), "BOLT                ALSO                 0" + std::string(17, ' ') + " 0");
  EXPECT_EQ(row(8), "");
  EXPECT_EQ(at(21, 53, "Total models searched: 4 "), "Total models searched: 4 ");
  EXPECT_EQ(at(22, 56, "Total models found: 2 "), "Total models found: 2 ");
  type("\ry\r");
  run_script();
  EXPECT_EQ(at(21, 1, 42), help_line_text(HelpLine::to_continue) + "       ");
  EXPECT_EQ(drivers("SORTLIST.DAT"), list_line("ACME", "FIT") + list_line("BOLT", "ALSO"));
  EXPECT_EQ(drivers("SORTLIST.INF"),
            "\"Enclosure volume (Vb) =  50 liters\"\r\n"
            "\"Low frequency cut-off (F3) =  30 hertz\"\r\n"
            "\"System alignment = Vented, B6\"\r\n"
            "\"Parameter variance =  10 percent\"\r\n");
  type("\r");  // the entry screen again, with the criteria kept
  run_script();
  EXPECT_EQ(at(6, 47, 4), " 50_");
  type("\r");
  run_script();
  EXPECT_EQ(at(8, 47, 4), " 30_");
  type("\r");
  run_script();
  EXPECT_EQ(at(11, 47, 2), "6_");
}

TEST_F(BoxSearch, SealedSearchTestsRowsAboveQ060) {
  // HIGHQ fits a sealed box of 16.38 litres and an F3 of 87.35 Hz at q = 0.70.
  type("11\r16.38\r87.35\r2\r1\rs\r");
  run_script();
  EXPECT_EQ(row(6).substr(0, 25), "ACME                HIGHQ");
  EXPECT_EQ(row(7), "");
}

TEST_F(BoxSearch, PrintedReport) {
  search_b6("p");
  type("\rn\r");
  run_script();
  std::string hyphens(79, '-');
  std::vector<std::string> expected = {
      "                         VELACRAFT",
      "                           ORBELLE",
      "",
      "REPORT: Brand/Model Search for Box/F3                          DATE: " + screen().clock().date_text(),
      hyphens,
      "Specified Enclosure Volume:  50  liters",
      "Specified System Low Frequency Cut-off (-3 dB):  30  hertz",
      "Specified System Alignment: Vented, B6",
      "Specified Parameter Variance:  10  percent",
      hyphens,
      "BRAND NAME          MODEL NUMBER        EFFICIENCY(%)      PISTON AREA (SQ M)",
      hyphens,
      "ACME                FIT                  .65" + std::string(15, ' ') + " .0214 ",
      "BOLT                ALSO                 0" + std::string(17, ' ') + " 0 ",
      hyphens,
      "Total models searched: 4        Total models found: 2 ",
  };
  EXPECT_EQ(printed(), expected);
  EXPECT_FALSE(dir.exists("DRIVERS/SORTLIST.DAT"));
}

class LongBoxSearch : public OneBrandSearch {};

TEST_F(LongBoxSearch, PausesEveryFourteen) {
  write_models("FILE1", many(30, 30, 0.3f, 135.5f));
  type("11\r50\r30\r6\r10\rs\r");
  run_script();
  EXPECT_EQ(row(19).substr(0, 23), "ACME                M14");
  type("\r");
  run_script();
  EXPECT_EQ(row(6).substr(0, 23), "ACME                M15");
  EXPECT_EQ(row(5), std::string(80, '\xC4'));  // the header stays
  key(key::escape);
  run_script();
  EXPECT_EQ(at(21, 53, "Total models searched: 28 "), "Total models searched: 28 ");
}

TEST_F(LongBoxSearch, StopsAtTheFiveHundredthFittingModel) {
  write_models("FILE1", many(500, 30, 0.3f, 135.5f));
  type("11\r50\r30\r6\r10\rp\r");
  run_script();
  EXPECT_EQ(at(8, 21, 38), "            Search Aborted!           ");
  EXPECT_EQ(at(21, 1, 41), help_line_text(HelpLine::to_continue) + "      ");
  EXPECT_EQ(at(21, 53, "Total models searched: 500 "), "Total models searched: 500 ");
  EXPECT_EQ(printed().back(), "Total models searched: 500        Total models found: 500 ");
  type("\r");  // back to the entry screen, nothing saved
  run_script();
  EXPECT_EQ(at(6, 47, 4), " 50_");
  EXPECT_FALSE(dir.exists("DRIVERS/SORTLIST.DAT"));
}

TEST_F(LongBoxSearch, EscapeWhileSearching) {
  write_models("FILE1", many(30, 30, 0.3f, 135.5f));
  type("11\r50\r30\r6\r10\rp\r").key_while_searching(0).key_while_searching(key::escape);
  run_script();
  EXPECT_EQ(printed().back(), "Total models searched: 1        Total models found: 1 ");
}

}  // namespace
}  // namespace vela::test
