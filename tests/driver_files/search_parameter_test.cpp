// Choice 10: the parameter search on the screen and the printer, its pauses,
// Escape, the 500-entry limit and the saved search list.
#include "search_fixture.h"
#include "console/error_screen.h"

namespace vela::test {
namespace {

class ParameterSearch : public SearchTest {
 protected:
  ParameterSearch() {
    add_brands({"ACME", "BOLT"});
    // W15 has no Fs.
    write_models("FILE1", {model("W8", 30, 0.4f, 50), model("W10", 40, 0.3f, 20), model("W12", 41, 0.3f, 20),
                           model("W15", 0, 0.4f, 50)});
    write_models("FILE2", {model("B6", 20, 0.5f, 10)});
  }
  // Choice 10 with Fs selected, limits 40 and 20, then the output.
  void search_fs(std::string_view output) { type("10\r \r40\r20\r").type(output).type("\r"); }
};

TEST_F(ParameterSearch, ScreenListingTotalsAndSavedFiles) {
  search_fs("s");
  run_script();
  EXPECT_EQ(row(3), "ACME                W8");
  EXPECT_EQ(row(4), "ACME                W10");  // the upper limit is inside
  EXPECT_EQ(row(5), "ACME                W15                 (MISSING DATA)");
  EXPECT_EQ(row(6), "BOLT                B6");  // and so is the lower one
  EXPECT_EQ(row(7), "");
  EXPECT_EQ(at(21, 53, "Total models searched: 5 "), "Total models searched: 5 ");
  EXPECT_EQ(at(22, 56, "Total models found: 4 "), "Total models found: 4 ");
  EXPECT_EQ(at(1, 45, 36), "ESCAPE: Driver File Maintenance Menu");
  EXPECT_EQ(spell(at(21, 1, 35)), spell(help_line_text(HelpLine::to_continue)));

  type("\r");
  run_script();
  EXPECT_EQ(at(21, 1, 38), "Save Driver List to a file? (Y/N) _   ");
  type("x\r").key(key::up).type("y\r");  // other answers ask again
  run_script();
  EXPECT_EQ(at(21, 1, 40), help_line_text(HelpLine::to_continue) + "     ");
  EXPECT_EQ(drivers("SORTLIST.DAT"),
            list_line("ACME", "W8") + list_line("ACME", "W10") + list_line("ACME", "W15") + list_line("BOLT", "B6"));
  EXPECT_EQ(drivers("SORTLIST.DAT").size(), 4u * 47u);
  EXPECT_EQ(drivers("SORTLIST.INF"), "\"Fs from  20 to  40 Hertz\"\r\n");

  type("\r");  // choice 10 again, with a cleared selection
  run_script();
  EXPECT_EQ(row(1).substr(0, 35), "ONLINE: Search Models by Parameters");
  EXPECT_EQ(at(3, 1, 11), "           ");
}

TEST_F(ParameterSearch, CriteriaOfUnitlessFieldsAndNotes) {
  // Qts (one down), then up through Fs and notes 4, 3 and 2 to note 1 "Cone".
  type("10\r").key(key::down).type(" ");
  for (int i = 0; i < 5; ++i) key(key::up);
  type(" \r.5\r.3\r2\r1\rs\r\ry\r");
  run_script();
  EXPECT_EQ(drivers("SORTLIST.INF"), "\"Qts from  .3 to  .5 \"\r\n\"Cone from  1 to  2 \"\r\n");
  // Every model has note 1 = 0: all are listed as missing data except those
  // whose Qts already excludes them.
  EXPECT_EQ(drivers("SORTLIST.DAT"),
            list_line("ACME", "W8") + list_line("ACME", "W10") + list_line("ACME", "W12") +
                list_line("ACME", "W15") + list_line("BOLT", "B6"));
}

TEST_F(ParameterSearch, SelectionScreenMarksAndUnmarks) {
  type("10\r").key(key::down).type(" ").key(key::down).type("  ").key(key::down).type(" ");
  run_script();
  EXPECT_EQ(row(3), "           Fs");
  EXPECT_EQ(row(4), "SELECTED-->Qts");
  EXPECT_EQ(row(5), "           Qes");
  EXPECT_EQ(row(6), "SELECTED-->Qms");
  EXPECT_EQ(row(16), "           Cone");
  EXPECT_EQ(screen().screen().cell(6, 12).fg, screen().screen().cell(4, 12).bg);  // the current name is reversed
}

TEST_F(ParameterSearch, NothingSelectedAsksOnlyForTheOutput) {
  type("10\r\r");
  run_script();
  EXPECT_EQ(at(17, 14, 38), "Print to (S)creen or (P)rinter? (S/P):");
  EXPECT_EQ(screen().screen().row(), 17);
  EXPECT_EQ(at(7, 47, 17), std::string(17, ' '));
  type("S\r");
  run_script();
  EXPECT_EQ(row(7), "BOLT                B6");
  EXPECT_EQ(at(22, 56, "Total models found: 5 "), "Total models found: 5 ");
}

TEST_F(ParameterSearch, RangeEntry) {
  type("10\r \r");
  run_script();
  EXPECT_EQ(row(1).substr(0, 28), "ONLINE: Specify search range");
  EXPECT_EQ(at(15, 14, 52), "\xC8" + std::string(31, '\xCD') + "\xCF" + std::string(18, '\xCD') + "\xBC");
  EXPECT_EQ(at(5, 16, 20), "SPECIFY SEARCH RANGE");
  EXPECT_EQ(at(7, 30, 36), "Search Parameter\xB3" "Fs                \xBA");
  EXPECT_EQ(at(9, 31, 21), "Unit of Measure\xB3" "Hertz");
  EXPECT_EQ(at(11, 28, 18), "Upper Search Limit");
  EXPECT_EQ(at(13, 28, 18), "Lower Search Limit");
  // 0 and letters are refused; a lower limit above the upper one goes back
  // to the upper limit with both typed values kept.
  type("0\rabc\r10\r20\r");
  run_script();
  EXPECT_EQ(screen().screen().row(), 11);
  EXPECT_EQ(at(11, 47, 4), " 10_");
  EXPECT_EQ(at(13, 47, 3), "20 ");
  // Typing goes on after the start text: the upper limit becomes 1030.
  // Cursor up at the lower limit: the upper limit again.
  type("30\r").key(key::up);
  run_script();
  EXPECT_EQ(screen().screen().row(), 11);
  EXPECT_EQ(at(11, 47, 6), " 1030_");
  type("\r").key(key::escape);  // Escape at the lower limit: a cleared selection screen
  run_script();
  EXPECT_EQ(row(3), "           Fs");
}

TEST_F(ParameterSearch, PrintedReport) {
  search_fs("P");
  type("\rn\r");
  run_script();
  std::string date = screen().clock().date_text();
  std::string hyphens(79, '-');
  std::vector<std::string> expected = {
      "                         VELACRAFT",
      "                           ORBELLE",
      "",
      "REPORT: Brand/Model Search                                     DATE: " + date,
      hyphens,
      "Fs SORTED FROM  20  TO  40 ",
      hyphens,
      "BRAND NAME          MODEL NUMBER",
      hyphens,
      "ACME                W8                  ",
      "ACME                W10                 ",
      "ACME                W15                 (MISSING DATA)",
      "BOLT                B6                  ",
      hyphens,
      "Total models searched: 5        Total models found: 4 ",
  };
  EXPECT_EQ(printed(), expected);
  EXPECT_EQ(row(3), "");  // nothing listed on the screen
  EXPECT_FALSE(dir.exists("DRIVERS/SORTLIST.DAT"));  // "n" saves nothing
}

TEST_F(ParameterSearch, PrinterFailuresReachTheErrorScreen) {
  for (auto [err, code] : {std::pair{ENOSPC, 27}, std::pair{EIO, 25}}) {
    fault_ = [err = err](FileOp op, const std::filesystem::path& path) {
      return op == FileOp::write && path.filename() == report_file_name ? err : 0;
    };
    new_script();
    search_fs("p");
    run_script();
    EXPECT_EQ(centred(9), error_code_line(code));
    EXPECT_EQ(row(1).substr(0, 21), "ONLINE: Error Control");
    type("\r");  // back to the menu
    run_script();
    EXPECT_EQ(row(1).substr(0, 31), "ONLINE: Driver File Maintenance");
  }
}

TEST_F(ParameterSearch, MissingModelFileEndsOnTheErrorScreen) {
  std::filesystem::remove(dir / "DRIVERS/FILE2");
  search_fs("p");
  run_script();
  EXPECT_EQ(centred(9), error_code_line(53));
  // The report stops after the first brand's models; nothing is saved.
  EXPECT_EQ(printed().back(), "ACME                W15                 (MISSING DATA)");
  EXPECT_FALSE(dir.exists("DRIVERS/SORTLIST.DAT"));
}

TEST_F(ParameterSearch, NamesHoldingAQuoteAreSkippedAndCountedAndTheListReadsBack) {
  // Names from an older disk, stored before entries refused the quote.
  add_brands({"12\" WOOFERS"});
  write_models("FILE3", {model("W12", 30, 0.4f, 50)});
  write_models("FILE2", {model("B6", 20, 0.5f, 10), model("10\"", 25, 0.5f, 10), model("B8, MK II", 30, 0.5f, 10)});
  search_fs("p");
  type("\ry\r");
  run_script();
  std::vector<std::string> report = printed();
  ASSERT_GE(report.size(), 2u);
  EXPECT_EQ(report[report.size() - 2], "Total models searched: 8        Total models found: 5 ");
  EXPECT_EQ(report.back(), "Models skipped (quote in name): 2 ");
  EXPECT_EQ(at(22, 1, "Models skipped (quote in name): 2 "), "Models skipped (quote in name): 2 ");
  std::vector<driver_disk::SearchListEntry> back = driver_disk::read_search_list(disk);
  ASSERT_EQ(back.size(), 5u);
  for (const auto& e : back) {
    EXPECT_NE(disk.find_brand(e.brand_name), 0) << e.brand_name;
    EXPECT_NE(disk.find_model(disk.read_brand_entry(disk.find_brand(e.brand_name)).model_file_name, e.model_number), 0)
        << e.model_number;
  }
  EXPECT_EQ(back.back().model_number, driver_disk::normalized_name("B8, MK II"));
}

TEST_F(ParameterSearch, AFailedSaveShowsDiskFullAndKeepsTheOldList) {
  dir.write("DRIVERS/SORTLIST.DAT", list_line("OLD", "LIST"));
  dir.write("DRIVERS/SORTLIST.INF", "\"old criteria\"\r\n");
  fault_ = [](FileOp op, const std::filesystem::path& path) {
    return op == FileOp::write && path.filename() == "SORTLIST.INF" ? ENOSPC : 0;
  };
  search_fs("s");
  type("\ry\r");
  run_script();
  EXPECT_EQ(centred(9), error_code_line(61));
  EXPECT_EQ(drivers("SORTLIST.DAT"), list_line("OLD", "LIST"));
  EXPECT_EQ(drivers("SORTLIST.INF"), "\"old criteria\"\r\n");
}

class LongParameterSearch : public OneBrandSearch {};

TEST_F(LongParameterSearch, ScreenPausesEverySeventeenAndEscapeThereStillOffersSaving) {
  write_models("FILE1", many(40, 30, 0.4f, 50));
  type("10\r\rs\r");
  run_script();
  EXPECT_EQ(row(19), "ACME                M17");
  EXPECT_EQ(spell(at(21, 1, 35)), spell(help_line_text(HelpLine::to_continue)));
  type("\r");
  run_script();
  EXPECT_EQ(row(3), "ACME                M18");
  EXPECT_EQ(row(19), "ACME                M34");
  key(key::escape);
  run_script();
  EXPECT_EQ(at(21, 53, "Total models searched: 34 "), "Total models searched: 34 ");
  EXPECT_EQ(at(22, 56, "Total models found: 34 "), "Total models found: 34 ");
  type("\ry\r");
  run_script();
  EXPECT_EQ(drivers("SORTLIST.DAT").size(), 34u * 47u);
}

TEST_F(LongParameterSearch, EscapeWhileSearchingStopsAtOnce) {
  write_models("FILE1", many(40, 30, 0.4f, 50));
  type("10\r\rp\r").key_while_searching(0).key_while_searching(0).key_while_searching(key::escape);
  run_script();
  EXPECT_EQ(at(21, 53, "Total models searched: 2 "), "Total models searched: 2 ");
  EXPECT_EQ(printed().back(), "Total models searched: 2        Total models found: 2 ");
  type("\ry\r");
  run_script();
  EXPECT_EQ(drivers("SORTLIST.DAT"), list_line("ACME", "M1") + list_line("ACME", "M2"));
}

TEST_F(LongParameterSearch, FiveHundredModelsAreListedAndSaved) {
  write_models("FILE1", many(500, 30, 0.4f, 50));
  type("10\r\rp\r\ry\r");
  run_script();
  EXPECT_EQ(drivers("SORTLIST.DAT").size(), 500u * 47u);
  EXPECT_EQ(drivers("SORTLIST.INF"), "");
}

TEST_F(LongParameterSearch, TheNextModelAfterFiveHundredOverflows) {
  // The 501st model does not even match: reading it is enough.
  std::vector<driver_disk::ModelRecord> models = many(500, 30, 0.4f, 50);
  models.push_back(model("LAST", 99, 0.4f, 50));
  write_models("FILE1", models);
  type("10\r \r40\r20\rp\r");
  run_script();
  EXPECT_EQ(at(7, 20, 40), "\xC9" + std::string(38, '\xCD') + "\xBB");
  EXPECT_EQ(at(8, 20, 40), "\xBA            Search Aborted!           \xBA");
  EXPECT_EQ(at(9, 21, 38), "   The 500 driver maximum quantity    ");
  EXPECT_EQ(at(10, 21, 38), "          has been exceeded.          ");
  EXPECT_EQ(at(11, 20, 1), "\xC8");
  EXPECT_EQ(at(21, 1, 41), help_line_text(HelpLine::to_continue) + "      ");
  EXPECT_EQ(at(21, 53, "Total models searched: 500 "), "Total models searched: 500 ");
  EXPECT_EQ(printed().back(), "Total models searched: 500        Total models found: 500 ");
  type("\r");  // choice 10 again; nothing was offered for saving
  run_script();
  EXPECT_EQ(row(1).substr(0, 35), "ONLINE: Search Models by Parameters");
  EXPECT_FALSE(dir.exists("DRIVERS/SORTLIST.DAT"));
}

TEST_F(LongParameterSearch, NoBrands) {
  disk.initialise_directory();
  type("10\r\rs\r");
  run_script();
  EXPECT_EQ(row(10), std::string(29, ' ') + "NO BRANDS IN DIRECTORY");
  type("\r");
  run_script();
  EXPECT_EQ(row(1).substr(0, 31), "ONLINE: Driver File Maintenance");
}

}  // namespace
}  // namespace vela::test
