// .wdr driver files: SI units into the model record's units.
#include "cli/wdr.h"

#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "domain/driver_disk.h"
#include "platform/file_system.h"

namespace vela::test {
namespace {

namespace dd = driver_disk;
using cli::read_wdr;
using cli::WdrReading;
using dd::Field;

// A driver as box programs write it: every value in SI units, keys in their
// usual order, values it has no use for, and the edit state at the end.
const char* const woofer_wdr =
    "[Driver]\r\n"
    "Brand=Halvard Acoustics\r\n"
    "Model=ha-10w\r\n"
    "Manufacturer=\r\n"
    "Comment=Long-throw woofer, cast basket\r\n"
    "Qts=3.5E-01\r\n"
    "Znom=8\r\n"
    "Fs=26\r\n"
    "Pe=120\r\n"
    "SPL=88\r\n"
    "Re=6.2\r\n"
    "Le=0.0012\r\n"
    "BL=9.8\r\n"
    "Xmax=0.0065\r\n"
    "Qms=4.2\r\n"
    "Qes=0.38\r\n"
    "Mms=0.048\r\n"
    "Sd=0.035\r\n"
    "Vas=0.095\r\n"
    "Vd=0.0002275\r\n"
    "no=0.0042\r\n"
    "EBP=0\r\n"
    "ParState=EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\r\n";

// Volumes, lengths and inductance are scaled on the way in: Vas 0.095 becomes 95 (times 1000), Vd
// 0.0002275 becomes 227.5 (times a million), Xmax 0.0065 becomes 6.5 and Le 0.0012 becomes 1.2.
// The efficiency 0.0042 is a fraction and becomes 0.42 percent. Sd keeps its SI value.
TEST(Wdr, SiValuesBecomeTheRecordsUnits) {
  WdrReading r = read_wdr(woofer_wdr);
  ASSERT_EQ(r.error, "");
  const dd::ModelRecord& m = r.model.record;
  // Brand and model are put into capitals, the comment keeps its case. The expected texts are
  // brought to the fields' fixed widths by fill, because the record holds them at full width.
  EXPECT_EQ(r.model.brand_name, dd::fill("HALVARD ACOUSTICS", 20));
  EXPECT_EQ(m.model_number, dd::fill("HA-10W", 20));
  EXPECT_EQ(m.comments, dd::fill("Long-throw woofer, cast basket", 66));
  const std::pair<Field, float> expected[] = {
      {Field::fs, 26},      {Field::qts, 0.35f},   {Field::qes, 0.38f},   {Field::qms, 4.2f},
      {Field::vas, 95},     {Field::sd, 0.035f},   {Field::re, 6.2f},     {Field::vd, 227.5f},
      {Field::xmax, 6.5f},  {Field::pe, 120},      {Field::le, 1.2f},     {Field::ref_eff, 0.42f},
      {Field::ebp, 68.4f},  // not given (0): Fs / Qes to one decimal, as the form derives it
      {Field::note_1, 0},
  };
  // The record's values are single precision, so they are compared with a tolerance of a few units
  // in the last place. EBP is 26 / 0.38 = 68.42, kept as 68.4.
  for (auto [f, v] : expected) EXPECT_FLOAT_EQ(m.value(f), v) << static_cast<int>(f);
}

TEST(Wdr, EfficiencyFromTheSensitivityOrFromTheParameters) {
  // Without the efficiency, the sensitivity through the form's dB rule
  // (88 dB is 0.39 percent); without both, the form's calculated value.
  WdrReading by_spl = read_wdr("[Driver]\nBrand=B\nModel=M\nSPL=88\nno=0\n");
  ASSERT_EQ(by_spl.error, "");
  // The first check ties the reader to the rule the form applies to an entry of 88D, the second
  // pins the number itself, so a change to the shared rule shows up too.
  EXPECT_FLOAT_EQ(by_spl.model.record.value(Field::ref_eff), *dd::converted_value(Field::ref_eff, "88D"));
  EXPECT_FLOAT_EQ(by_spl.model.record.value(Field::ref_eff), 0.39f);
  WdrReading calculated = read_wdr("[Driver]\nBrand=B\nModel=M\nFs=30\nVas=0.1\nQes=0.4\n");
  EXPECT_FLOAT_EQ(calculated.model.record.value(Field::ref_eff), 0.65f);
  // Fs / Qes again, 30 / 0.4 = 75, as the file gives no EBP.
  EXPECT_FLOAT_EQ(calculated.model.record.value(Field::ebp), 75);
}

TEST(Wdr, DamagedFilesAreRefusedWithTheirLine) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"[Driver]\nBrand=B\nModel=M\nFs=26Hz\n", 4, "Fs=26Hz: not a number"},
      {"[Driver]\nBrand=B\nModel=M\nVas=-0.1\n", 4, "Vas=-0.1: negative"},
      {"[Driver]\nBrand=B\nModel=M\nVas=1e40\n", 4, "Vas=1e40: too large or too small for the record"},
      {"[Driver]\nBrand=B\njust words\n", 3, "neither Key=Value nor a [section]"},
      {"[Driver\nBrand=B\n", 1, "a section line without its closing bracket"},
      {"[Driver]\nModel=M\n", 0, "no Brand (--brand NAME would import it under that brand)"},
      {"[Driver]\nBrand=B\nModel=\n", 0, "no Model"},
      {"[Driver]\nBrand=B\nModel=M\nFs=1\n\n[Driver]\nModel=N\n", 6,
       "a second [Driver] section (a file holds one driver)"},
      {"", 0, "no driver values in the file"},
      {"; only a remark\n[Driver]\n", 0, "no driver values in the file"},
      {"[Driver]\nBrand=B\nModel=M\xE2\x82\xAC\n", 0, "Model: U+20AC (€) is not in the disk's code page"},
      {"[Driver]\nBrand=B\nModel=5\" W\n", 0, "Model: a double quote, which names cannot hold (the screens refuse it too)"},
  };
  for (auto [text, line, message] : cases) {
    WdrReading r = read_wdr(text);
    EXPECT_EQ(r.error, message) << text;
    EXPECT_EQ(r.error_line, line) << text;
  }
}

TEST(Wdr, OlderFilesInWindows1252AndLongCommentsAreTaken) {
  std::string comment(80, 'c');
  // Alone, the bytes FC and 93 are not valid UTF-8, so the text is read as Windows-1252, where
  // they are a small u umlaut and an opening curly quote. The comment is joined on at run time
  // because its c's are hex digits and would be drawn into the escape \x93 in one literal.
  WdrReading r = read_wdr("[Driver]\nBrand=M\xFCller\nModel=M\nComment=\x93" + comment + "\n[Other]\nFs=x\n");
  ASSERT_EQ(r.error, "");  // keys of other sections are not read
  EXPECT_EQ(r.model.brand_name, dd::fill("M\x9ALLER", 20));  // capital U umlaut in code page 437
  // The quote and 80 letters make 81 characters; the field takes 66, the quote and 65 letters.
  EXPECT_EQ(r.model.record.comments, "\"" + std::string(65, 'c'));
  EXPECT_EQ(r.model.notes, std::vector<std::string>{"Comment: stored “ as \" (the disk's code page lacks them); cut to "
                                                    "66 characters"});
}

TEST(Wdr, AFileWithoutBrandOrModelTakesTheGivenBrandAndItsOwnName) {
  // The file's name is put into capitals like a model read from the file, and a note tells of it.
  // The brand was asked for by the caller and gets no note.
  WdrReading r = read_wdr("[Driver]\nFs=30\n", {.brand = "Spare parts", .file_stem = "nb-12 pro"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.model.brand_name, dd::fill("SPARE PARTS", 20));
  EXPECT_EQ(r.model.record.model_number, dd::fill("NB-12 PRO", 20));
  EXPECT_EQ(r.model.notes, std::vector<std::string>{"no Model; the file's name nb-12 pro taken for it"});
  // A file that names its own keeps them; quotes keep a text's blanks.
  WdrReading own = read_wdr("[Driver]\nBrand=B\nModel=\" M \"\n", {.brand = "Spare parts", .file_stem = "x"});
  EXPECT_EQ(own.model.brand_name, dd::fill("B", 20));
  // The blank before the M survives. The one after it cannot be told from the blanks that fill the
  // field.
  EXPECT_EQ(own.model.record.model_number, dd::fill(" M", 20));
}

TEST(Wdr, NoteDescriptionsNameTheValuesTheyTakeAndTheirUnits) {
  // An empty key means that the note takes no value. from_si is the factor from the file's SI
  // value to the note's unit: 0.2032 m times 1 / 0.0254 is 8 inches. With a problem the key is
  // still recognised, but the factor stays 1.
  struct Case {
    const char* description;
    const char* key;
    double from_si;
    bool problem;
  };
  // Names match in either case, and the unit may stand in round or square brackets. Without a unit
  // the SI value is taken as it is. N/A equals T m, so BL has the factor 1 in both spellings.
  const Case cases[] = {
      {"Diam (in)", "Dd", 1 / 0.0254, false},  {"Dd (mm)", "Dd", 1000, false},
      {"Mms (g)", "Mms", 1000, false},         {"BL (T m)", "BL", 1, false},
      {"bl [N/A]", "BL", 1, false},            {"Cms (mm/N)", "Cms", 1000, false},
      {"Znom (ohms)", "Znom", 1, false},       {"Weight (kg)", "Weight", 1, false},
      {"Mms", "Mms", 1, false},                {"Mms (mm)", "Mms", 1, true},  // not a mass
      {"Mms (stone)", "Mms", 1, true},         {"Fs (Hz)", "", 1, false},    // read into Fs already
      {"Sens dB/W", "", 1, false},             {"", "", 1, false},
  };
  for (const Case& c : cases) {
    cli::WdrNotes notes({c.description, "", "", ""});
    const cli::WdrNotes::Note& n = notes.notes()[0];
    EXPECT_EQ(n.key, c.key) << c.description;
    EXPECT_DOUBLE_EQ(n.from_si, c.from_si) << c.description;
    EXPECT_EQ(!n.problem.empty(), c.problem) << c.description << ": " << n.problem;
  }
  // A value goes to the first note that names it.
  cli::WdrNotes twice({"Mms (g)", "Mms (kg)", "", ""});
  // The lookup ignores case and counts notes from 0. The second note is left without a key, so the
  // value is not stored twice.
  EXPECT_EQ(twice.note_of("MMS"), 0);
  EXPECT_EQ(twice.notes()[1].key, "");
}

TEST(Wdr, ValuesTheNotesNameAreKeptInTheirUnitsAndTheRestListed) {
  cli::WdrNotes notes({"Diam (in)", "Mms (g)", "BL (T m)", "Weight (kg)"});
  // The options hold a pointer, so the notes have to outlive the call; the same object serves the
  // second reading below.
  WdrReading r = read_wdr(woofer_wdr, {.notes = &notes, .brand = {}, .file_stem = {}});
  ASSERT_EQ(r.error, "");
  const dd::ModelRecord& m = r.model.record;
  EXPECT_FLOAT_EQ(m.value(Field::note_1), 0);     // no Dd in the file
  EXPECT_FLOAT_EQ(m.value(Field::note_2), 48);    // Mms 0.048 kg
  EXPECT_FLOAT_EQ(m.value(Field::note_3), 9.8f);  // BL
  // Mms and BL have no field of their own and would be listed here if the notes did not take them.
  EXPECT_EQ(r.not_kept, (std::vector<std::string>{"Znom", "ParState"}));  // Manufacturer= is empty
  WdrReading dd_given =
      read_wdr("[Driver]\nBrand=B\nModel=M\nDd=0.2032\nZnom=0\n", {.notes = &notes, .brand = {}, .file_stem = {}});
  EXPECT_FLOAT_EQ(dd_given.model.record.value(Field::note_1), 8);  // 8 inches
  EXPECT_TRUE(dd_given.not_kept.empty());                            // 0 is no value
}

// An empty driver data disk in dir/DRIVERS, and the import into it.
FileSystem empty_disk(ProgramDir& dir) {
  dir.make_folder("DRIVERS");
  FileSystem files(dir / "DRIVERS");
  dd::DriverDisk(files, "").initialise_directory();
  return files;
}
std::vector<std::string> import_command(ProgramDir& dir) {
  return {"drivers", "import", "--location", (dir / "DRIVERS").string()};
}

TEST(Wdr, ImportedFilesJoinTheDiskWithAProgressLineForMany) {
  ProgramDir dir;
  FileSystem files = empty_disk(dir);
  std::vector<std::string> args = import_command(dir);
  dir.write("woofer.wdr", woofer_wdr);
  args.push_back((dir / "woofer.wdr").string());
  dir.write("bad.WDR", "[Driver]\nBrand=B\nModel=M\nFs=?\n");
  args.push_back((dir / "bad.WDR").string());
  // With the two files above this makes 302, and the refused one is counted in the progress line
  // as well.
  for (int i = 0; i < 300; ++i) {
    std::string name = "t" + std::to_string(i) + ".wdr";
    dir.write(name, "[Driver]\nBrand=Tweeters\nModel=T" + std::to_string(i) + "\nFs=1500\n");
    args.push_back((dir / name).string());
  }
  VelaRun r = run_vela(args);
  // A single refused file is enough for status 1, although the others are stored.
  EXPECT_EQ(r.status, 1);
  // The 301 are the woofer and the 300 tweeters. The disk has no notes here, so BL and Mms are
  // listed as not kept.
  EXPECT_EQ(r.out,
            "added 301, replaced 0, brands created 2, refused 1\n"
            "not kept: Znom in 1 file, BL in 1 file, Mms in 1 file, ParState in 1 file\n");
  EXPECT_NE(r.err.find("bad.WDR:4: Fs=?: not a number; file skipped\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("vela: reading files: 302 of 302\n"), std::string::npos) << r.err;
  dd::DriverDisk disk(files, "");
  // Brands get their files in the order they are met: FILE1 holds the woofer, FILE2 the 300
  // tweeters. Records count from 1.
  EXPECT_EQ(disk.read_model_header("FILE2"), 300);
  EXPECT_FLOAT_EQ(disk.read_model_record("FILE1", 1).value(Field::vas), 95);
}

TEST(Wdr, TheProgressLineEndsWhenTheLastFileCannotBeRead) {
  ProgramDir dir;
  FileSystem files = empty_disk(dir);
  std::vector<std::string> args = import_command(dir);
  for (int i = 0; i < 301; ++i) {
    std::string name = "t" + std::to_string(i) + ".wdr";
    dir.write(name, "[Driver]\nBrand=Tweeters\nModel=T" + std::to_string(i) + "\nFs=1500\n");
    args.push_back((dir / name).string());
  }
  args.push_back((dir / "missing.wdr").string());
  VelaRun r = run_vela(args);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "added 301, replaced 0, brands created 1, refused 1\n");
  // The missing file is the 302nd. The count still has to reach the total and end in a line break,
  // or the next output would continue on the progress line.
  EXPECT_NE(r.err.find("vela: reading files: 302 of 302\n"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vela::test
