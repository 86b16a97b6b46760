#include "driver_files/model_entry.h"

#include "driver_files_fixture.h"

namespace vela::test {
namespace {

using driver_disk::Field;
using driver_disk::fill;

class Models : public DriverFilesTest {
 protected:
  Models() { add_brands({"ACME"}); }
  // Choice 6 for brand 1 with the model number typed.
  void start_adding(std::string_view number) { p.type("6\r1\r").type(number).type("\r"); }
  driver_disk::ModelRecord stored(long k) { return disk.read_model_record("FILE1", k); }
};

TEST_F(Models, TheFormWithItsLinesAndNoteLabels) {
  p.type("6\r1\r");
  run();
  EXPECT_EQ(p.row_trimmed(4), "       BRAND\xB3" "ACME");
  EXPECT_EQ(p.text(6, 12, 3), "\xC4\xC5\xC4");
  EXPECT_EQ(p.text(6, 36, 1), "\xC2");
  EXPECT_EQ(p.text(7, 1, 13), "     Fs (Hz)\xB3");
  EXPECT_EQ(p.text(7, 36, 15), "\xB3   Pe (Watts)\xB3");
  EXPECT_EQ(p.text(11, 1, 13), "Vas (liters)\xB3");
  EXPECT_EQ(p.text(11, 46, 5), "Cone\xB3");  // note 1 ends at column 49
  EXPECT_EQ(p.text(12, 40, 11), "Magnet (g)\xB3");
  EXPECT_EQ(p.text(13, 40, 11), "          \xB3");  // empty descriptions show nothing
  EXPECT_EQ(p.text(16, 9, 5), "\xC2\xC4\xC4\xC4\xC1");
  EXPECT_EQ(p.text(17, 1, 10), "Comments\xB3 ");
  EXPECT_EQ(p.text(18, 9, 1), "\xC1");
}

TEST_F(Models, UnitLettersAreConvertedAndRounded) {
  start_adding("w8");
  p.type("\r\r\r\r1F\r100I\r\r10i\r0.5I\r\r\r90D\r\r\r\r\r\rpaper cone\r");
  run();
  EXPECT_EQ(p.row_trimmed(23), "Press ENTER to add another Model, ESCAPE to Driver File Maintenance Menu");
  ASSERT_EQ(disk.read_model_header("FILE1"), 1);
  driver_disk::ModelRecord r = stored(1);
  EXPECT_EQ(r.model_number, fill("W8", 20));
  EXPECT_FLOAT_EQ(r.value(Field::vas), 28.3f);
  EXPECT_FLOAT_EQ(r.value(Field::sd), 0.0645f);
  EXPECT_FLOAT_EQ(r.value(Field::vd), 163.9f);
  EXPECT_FLOAT_EQ(r.value(Field::xmax), 12.7f);
  EXPECT_FLOAT_EQ(r.value(Field::ref_eff), 0.62f);
  EXPECT_EQ(r.value(Field::fs), 0.0f);
  EXPECT_EQ(r.value(Field::ebp), 0.0f);  // no Fs: no EBP
  EXPECT_EQ(r.comments, fill("paper cone", 66));
  // The converted value replaces the typed text on the screen.
  EXPECT_EQ(p.text(11, 14, 6), " 28.3 ");
  EXPECT_EQ(p.text(12, 14, 7), " .0645 ");
}

TEST_F(Models, HintsOnRowTwentyThree) {
  start_adding("w8");
  p.type("\r\r\r\r");  // now at Vas
  run();
  EXPECT_EQ(p.row_text(23), "To enter value in CUBIC FEET, place F or f after value and press ENTER.         ");
  p.type("\r");  // Sd
  run();
  EXPECT_EQ(p.text(23, 1, 40), "To enter value in SQUARE INCHES, place I");
  p.type("\r");  // Re blanks the hint
  run();
  EXPECT_EQ(p.row_trimmed(23), "");
}

TEST_F(Models, RefusedValuesAskAgain) {
  start_adding("w8");
  // Fs: 0, a negative number, letters and values the record cannot hold are
  // refused; "25x" starts with a number.
  p.type("0\r-3\rabc\r1E39\r1E-40\r25x\r");
  // Qts empty, then Qes, Qms, Vas empty; Sd typed as 0.01I rounds to 0 and is refused.
  p.type("\r\r\r\r0.01I\r2I\r");
  run();
  EXPECT_EQ(p.text(13, 14, 1), "_");  // at Re now
  p.type("\r\r\r\r\r\r\r\r\r\r\r\r");
  run();
  driver_disk::ModelRecord r = stored(1);
  EXPECT_EQ(r.value(Field::fs), 25.0f);
  EXPECT_FLOAT_EQ(r.value(Field::sd), 0.0013f);
  EXPECT_EQ(r.value(Field::qts), 0.0f);
}

TEST_F(Models, EfficiencyAndEbpAreDerived) {
  start_adding("w8");
  p.type("30\r\r.4\r\r100\r\r\r\r\r\r\r");  // Fs to Le; now at Ref Eff
  run();
  EXPECT_EQ(p.text(9, 51, 5), " .65_");
  EXPECT_EQ(p.text(23, 1, 26), "To enter value in SPL (dB)");
  EXPECT_EQ(p.row_trimmed(24), "");  // Ref Eff was empty: no calculated line
  p.type("\r");
  run();
  EXPECT_EQ(p.text(10, 51, 4), " 75_");
  EXPECT_EQ(p.row_trimmed(23), "");
  p.type("\r\r\r\r\r\r");
  run();
  driver_disk::ModelRecord r = stored(1);
  EXPECT_FLOAT_EQ(r.value(Field::ref_eff), 0.65f);
  EXPECT_FLOAT_EQ(r.value(Field::ebp), 75.0f);
  EXPECT_FLOAT_EQ(driver_disk::calculated_efficiency(30, 100, 0.4f), 0.65f);
}

// Derived values whose exact decimal sum is a half round up.
TEST(DerivedValues, HalvesRoundUp) {
  EXPECT_FLOAT_EQ(driver_disk::calculated_efficiency(15, 50, 0.36f), 0.05f);
  EXPECT_FLOAT_EQ(driver_disk::calculated_ebp(11, 0.8f), 13.8f);
  EXPECT_FLOAT_EQ(driver_disk::calculated_ebp(30, 0.4f), 75.0f);
}

TEST_F(Models, TypedEfficiencyIsKeptAndTheCalculatedOneShown) {
  start_adding("w8");
  p.type("30\r\r.4\r\r100\r\r\r\r\r\r\r");
  for (int i = 0; i < 4; ++i) p.key(key::backspace);  // the calculated .65
  p.type("1.2\r");                            // at EBP (75)
  p.key(key::up);                              // back to Ref Eff with its pre-step
  run();
  EXPECT_EQ(p.row_trimmed(24), "Calculated Ref Eff is .65 percent.");
  EXPECT_EQ(p.text(9, 51, 5), " 1.2_");
  // EBP is derived again on leaving Ref Eff; cursor up from note 1 keeps an edited EBP.
  p.type("\r");
  for (int i = 0; i < 3; ++i) p.key(key::backspace);
  p.type("80\r").key(key::up);
  run();
  EXPECT_EQ(p.text(10, 51, 4), " 80_");
  EXPECT_EQ(p.row_trimmed(24), "");  // EBP's pre-step blanks it
}

TEST_F(Models, NoQesNoCalculation) {
  start_adding("w8");
  p.type("30\r\r\r\r100\r\r\r\r\r\r\r");
  run();
  EXPECT_EQ(p.text(9, 51, 2), "_ ");  // Ref Eff starts empty
  p.type("\r60\r\r\r\r\r\r");
  run();
  EXPECT_EQ(stored(1).value(Field::ebp), 60.0f);
  EXPECT_EQ(stored(1).value(Field::ref_eff), 0.0f);
}

TEST_F(Models, DerivedValuesTooLargeForTheRecordAreNotOffered) {
  start_adding("w8");
  p.type("1E13\r\r1E-30\r\r1E30\r\r\r\r\r\r\r");  // Fs, Qes and Vas at the ends of the range
  run();
  EXPECT_EQ(p.text(9, 51, 2), "_ ");  // no calculated Ref Eff
  EXPECT_EQ(p.row_trimmed(24), "");
  p.type("\r");
  run();
  EXPECT_EQ(p.text(10, 51, 2), "_ ");  // EBP (1E+44) not derived
  p.type("\r\r\r\r\r\r");
  run();
  EXPECT_FLOAT_EQ(stored(1).value(Field::fs), 1e13f);
  EXPECT_EQ(stored(1).value(Field::ref_eff), 0.0f);
  EXPECT_EQ(stored(1).value(Field::ebp), 0.0f);
}

TEST_F(Models, CursorUpOnFsStaysAndEscapeWritesNothing) {
  start_adding("first");
  p.type("20\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r");  // all fields and the comments
  p.type("second\r").key(key::up).type("44\r").key(key::escape);
  run();
  EXPECT_EQ(disk.read_model_header("FILE1"), 1);  // the first stays, the second is lost
  EXPECT_EQ(stored(1).value(Field::fs), 20.0f);
  EXPECT_EQ(drivers("FILE1").size(), 2u * 154);
}

TEST_F(Models, DuplicateNumberInAnyCaseIsRefused) {
  disk.append_model("FILE1", model("W8"));
  start_adding("w8");
  run();
  EXPECT_EQ(p.text(5, 14, 22), "Model already in Brand");
  EXPECT_EQ(disk.read_model_header("FILE1"), 1);
}

TEST_F(Models, ANumberHoldingAQuoteIsRefusedWithTheBell) {
  start_adding("10\"");
  run();
  EXPECT_EQ(p.last().bells(), 1);
  EXPECT_EQ(p.text(5, 14, 4), "10\"_");
  p.key(key::backspace).type("IN\r20\r");
  run();
  EXPECT_EQ(p.text(5, 14, 5), "10IN ");
  EXPECT_EQ(p.text(7, 14, 3), "20 ");  // on to the values
}

TEST_F(Models, ListShowsNumbersAtColumnSix) {
  disk.append_model("FILE1", model("W8"));
  disk.append_model("FILE1", model("T25"));
  p.type("5\r1\r");
  run();
  EXPECT_EQ(p.row_trimmed(3), " 1   W8");
  EXPECT_EQ(p.row_trimmed(4), " 2   T25");
  add_brands({"EMPTY"});
  HeadlessPlatform none(dir.path());
  none.type("5\r2\r");
  run_headless(none, driver_files::run);
  EXPECT_EQ(none.text(10, 30, 22), "NO MODELS IN THE BRAND");
}

class ModelUpdate : public Models {
 protected:
  ModelUpdate() {
    driver_disk::ModelRecord r = model("W8", 30, 0.35f, 100);
    r.comments = fill("old", 66);
    disk.append_model("FILE1", r);
    disk.append_model("FILE1", model("T25", 1500));
  }
};

TEST_F(ModelUpdate, ShowsTheRecordAndWritesChangesInPlace) {
  p.type("7\r1\r1\r");
  run();
  EXPECT_EQ(p.text(5, 14, 20), fill("W8", 20));
  EXPECT_EQ(p.text(7, 14, 4), " 30 ");
  EXPECT_EQ(p.text(8, 14, 5), " .35 ");
  EXPECT_EQ(p.text(9, 14, 12), std::string(12, ' '));
  EXPECT_EQ(p.text(17, 10, 4), "old ");
  EXPECT_EQ(p.row_trimmed(23), "Do you wish to make changes to data? (Y/N) _");
  p.type("y\r\r");  // keep the number
  for (int i = 0; i < 3; ++i) p.key(key::backspace);
  p.type("35\r");  // Fs 35, the rest as it is
  p.type("\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r");
  run();
  EXPECT_EQ(p.row_trimmed(23).substr(0, 12), "To continue:");
  driver_disk::ModelRecord r = stored(1);
  EXPECT_EQ(r.model_number, fill("W8", 20));
  EXPECT_EQ(r.value(Field::fs), 35.0f);
  EXPECT_FLOAT_EQ(r.value(Field::qts), 0.35f);
  EXPECT_EQ(r.comments, fill("old", 66));
  EXPECT_EQ(stored(2).model_number, fill("T25", 20));
  EXPECT_EQ(disk.read_model_header("FILE1"), 2);
}

TEST_F(ModelUpdate, ValuesShownFromTheRecordAreTakenBackAsTheyWere) {
  driver_disk::ModelRecord top = model("BIG");
  top.value(Field::vas) = driver_disk::mbf_value("\xFF\xFF\x7F\xFF");  // 1.701412E+38
  disk.append_model("FILE1", top);
  p.type("7\r1\r3\ry\r\r");  // change the third model, keep its number
  p.type(std::string(18, '\r'));
  run();
  EXPECT_EQ(p.row_trimmed(23).substr(0, 12), "To continue:");
  EXPECT_EQ(drivers("FILE1").substr(154 * 3 + 20 + 4 * 4, 4), "\xFF\xFF\x7F\xFF");
}

TEST_F(ModelUpdate, RetypingTheNumberInLowerCaseMatchesItself) {
  p.type("7\r1\r1\ry\r");
  p.key(key::backspace).key(key::backspace).type("w8\r");
  run();
  EXPECT_EQ(p.text(5, 14, 22), "Model already in Brand");
  EXPECT_EQ(stored(1).model_number, fill("W8", 20));
}

TEST_F(ModelUpdate, RenumberingAndEscapeInTheSequence) {
  p.type("7\r1\r1\ry\r");
  p.key(key::backspace).key(key::backspace).type("w9\r40\r").key(key::escape);
  run();
  EXPECT_EQ(stored(1).model_number, fill("W8", 20));  // nothing written
  EXPECT_EQ(stored(1).value(Field::fs), 30.0f);
}

TEST_F(ModelUpdate, DeleteClosesTheGap) {
  p.type("8\r1\r1\rx\ry\r");
  run();
  EXPECT_EQ(p.row_trimmed(4), "Do you really want to delete the model, W8");
  EXPECT_EQ(p.text(6, 1, 30), "from the brand, ACME? (Y/N) y ");  // asked again after x
  EXPECT_EQ(p.row_trimmed(8), "Deleting model number, W8");
  EXPECT_EQ(p.row_trimmed(23), "Press ENTER to delete another Model, ESCAPE to Driver File Maintenance Menu");
  EXPECT_EQ(disk.read_model_header("FILE1"), 1);
  EXPECT_EQ(stored(1).model_number, fill("T25", 20));
  EXPECT_EQ(drivers("FILE1").size(), 3u * 154);
}

TEST_F(ModelUpdate, AModelAnotherCopyDeletedIsNotWrittenOverItsSuccessor) {
  // While this copy types the changes to W8 (model 1), another deletes it:
  // T25 moves into its place.
  p.on_file(another_copy_at(while_shown(23, 1, "Updating file..."),
                            [](driver_disk::DriverDisk& other) { other.delete_model("FILE1", 1); }));
  p.type("7\r1\r1\ry\r\r");
  for (int i = 0; i < 3; ++i) p.key(key::backspace);
  p.type("40\r").type(std::string(17, '\r'));
  run();
  EXPECT_EQ(p.text(5, 14, 24), "Model no longer in Brand");
  EXPECT_EQ(disk.read_model_header("FILE1"), 1);
  EXPECT_EQ(stored(1), model("T25", 1500));
}

// Another copy makes a new disk while the form is open, its new brand
// getting FILE1: the form's model must not land there.
void make_new_disk_with(HeadlessPlatform& platform, std::string_view brand, bool files_removed) {
  FileSystem other_files(platform.files().program_dir());
  driver_disk::DriverDisk other(other_files, "DRIVERS\\");
  if (files_removed)
    for (const char* name : {"DRIVERS/BRAND.DAT", "DRIVERS/FILE1"})
      std::filesystem::remove(platform.files().program_dir() / name);
  other.initialise_directory();
  ASSERT_EQ(other.add_brand(driver_disk::normalized_name(brand)).file_name, "FILE1");
}

TEST_F(Models, AModelTypedWhileAnotherCopyMakesANewDiskIsNotStoredUnderItsBrand) {
  p.on_file([done = false](HeadlessPlatform& platform, FileOp, const std::filesystem::path&) mutable {
    if (!done && platform.text(17, 10, 2) == "c1") {  // the form filled in, about to be stored
      done = true;
      make_new_disk_with(platform, "OTHER", false);
    }
    return 0;
  });
  start_adding("W10");
  p.type("30\r").type(std::string(16, '\r')).type("c1\r");
  run();
  EXPECT_EQ(p.text(5, 14, 28), "Brand no longer in Directory");
  EXPECT_EQ(disk.read_brand_entry(1).brand_name, fill("OTHER", 20));
  EXPECT_EQ(disk.read_model_header("FILE1"), 0);
  EXPECT_EQ(drivers("FILE1").size(), 154u);
}

TEST_F(ModelUpdate, ChangesTypedWhileTheDiskIsMadeAnewAreNotWrittenToTheNewFile) {
  // The files removed and a new disk made, whose first brand has the same
  // name: still not the model file that was read.
  p.on_file([done = false](HeadlessPlatform& platform, FileOp, const std::filesystem::path&) mutable {
    if (!done && platform.text(23, 1, 16) == "Updating file...") {
      done = true;
      make_new_disk_with(platform, "ACME", true);
    }
    return 0;
  });
  p.type("7\r1\r1\ry\r\r");
  for (int i = 0; i < 3; ++i) p.key(key::backspace);
  p.type("40\r").type(std::string(17, '\r'));
  run();
  EXPECT_EQ(p.text(5, 14, 28), "Brand no longer in Directory");
  EXPECT_EQ(disk.read_model_header("FILE1"), 0);
  EXPECT_EQ(drivers("FILE1").size(), 154u);
}

TEST_F(ModelUpdate, PagingKeys) {
  p.type("9\r1\r");
  run();
  EXPECT_EQ(p.text(3, 7, 15), "RECORD\xB3" "1 OF 2  ");
  EXPECT_EQ(p.text(5, 14, 2), "W8");
  EXPECT_EQ(p.row_trimmed(23), "Press PGUP key for next model, PGDN key for previous model");
  p.key(key::page_down).key(key::page_up);  // nothing before model 1; then model 2
  run();
  EXPECT_EQ(p.text(5, 14, 3), "T25");
  EXPECT_EQ(p.text(3, 14, 6), "2 OF 2");
  EXPECT_EQ(p.text(7, 14, 6), " 1500 ");
  EXPECT_EQ(p.text(8, 14, 12), std::string(12, ' '));  // the form was blanked
  p.key(key::page_up).type("x").key(key::page_down);  // nothing after the last; other keys ignored
  run();
  EXPECT_EQ(p.text(5, 14, 2), "W8");
  p.key(key::escape);
  run();
  EXPECT_EQ(p.row_trimmed(3), "        BRANDS  1.  List Brands");
}

TEST_F(ModelUpdate, PagingSkipsAModelAnotherCopyRemoved) {
  // T25 goes while W8 is shown; its record stays in the file after the new end.
  p.on_file(another_copy_at(while_shown(3, 14, "1 OF 2"),
                            [](driver_disk::DriverDisk& other) { other.delete_model("FILE1", 2); }));
  p.type("9\r1\r").key(key::page_up);
  run();
  EXPECT_EQ(p.text(3, 14, 6), "1 OF 2");
  EXPECT_EQ(p.text(5, 14, 3), "W8 ");
  EXPECT_EQ(p.row_trimmed(23), "Press PGUP key for next model, PGDN key for previous model");
}

TEST_F(ModelUpdate, AModelChosenPastTheShortenedBrandIsNoLongerThere) {
  p.on_file(another_copy_at(while_shown(5, 14, "Reading file....."),
                            [](driver_disk::DriverDisk& other) { other.delete_model("FILE1", 2); }));
  p.type("7\r1\r2\r");
  run();
  EXPECT_EQ(p.text(5, 14, 24), "Model no longer in Brand");
  EXPECT_EQ(p.row_trimmed(23).substr(0, 12), "To continue:");
}

TEST(UnitConversions, Table) {
  struct Case {
    Field f;
    const char* typed;
    float expected;
  };
  const Case cases[] = {
      {Field::vas, "1F", 28.3},  {Field::vas, "2f", 56.7},    {Field::sd, "100I", 0.0645},
      {Field::vd, "10i", 163.9}, {Field::xmax, "0.5I", 12.7}, {Field::ref_eff, "90D", 0.62},
      {Field::sd, "0.01I", 0.0},  {Field::xmax, "0.75I", 19.1}, {Field::xmax, "1.75I", 44.5},
  };
  for (const Case& c : cases) {
    auto v = driver_disk::converted_value(c.f, c.typed);
    ASSERT_TRUE(v.has_value()) << c.typed;
    EXPECT_FLOAT_EQ(*v, c.expected) << c.typed;
  }
  for (auto [f, typed] : {std::pair{Field::fs, "30F"}, {Field::vas, "28"}, {Field::sd, "3F"}, {Field::vas, ""}})
    EXPECT_FALSE(driver_disk::converted_value(f, typed).has_value()) << typed;
}

}  // namespace
}  // namespace vela::test
