// A collection of driver files as found in the wild (tests/cli/collection:
// each odd kind of file once), imported whole; and the .wdr export, which
// imported again gives back the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli_fixture.h"
#include "domain/driver_disk.h"
#include "platform/file_system.h"

namespace vela::test {
namespace {

namespace dd = driver_disk;
namespace fs = std::filesystem;
using dd::Field;

const fs::path collection = fs::path(__FILE__).parent_path() / "collection";

class Collection : public ::testing::Test {
 protected:
  Collection() {
    // The note descriptions of the sample disk, in the program directory
    // above the disks.
    dir.write("VELA-DA1", dd::encode_note_descriptions({"Diam (in)", "Mms (g)", "BL (T m)", "Weight (kg)"}));
    for (const char* disk : {"A", "B"}) {
      dir.make_folder(disk);
      EXPECT_EQ(run_vela({"drivers", "init", "--location", (dir / disk).string()}).status, 0);
    }
  }
  VelaRun import(std::vector<std::string> files, const char* disk, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"drivers", "import"};
    args.insert(args.end(), files.begin(), files.end());
    args.insert(args.end(), {"--location", (dir / disk).string()});
    args.insert(args.end(), extra.begin(), extra.end());
    return run_vela(args);
  }
  static std::vector<std::string> collection_files() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(collection)) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
  }
  dd::ModelRecord model(const char* disk, const char* file, long k) {
    FileSystem files(dir / disk);
    return dd::DriverDisk(files, "").read_model_record(file, k);
  }

  ProgramDir dir;
};

TEST_F(Collection, EveryFileIsImportedOrRefusedForAReasonThatHolds) {
  VelaRun r = import(collection_files(), "A", {"--brand", "Spare parts"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "added 9, replaced 0, brands created 5, refused 7\n"
            "not kept: Znom in 3 files, ParState in 1 file\n");
  const std::string at = "vela: " + collection.string() + "/";
  EXPECT_EQ(r.err,
            at + "02 duplicate.wdr: model HA-10W already in brand HALVARD ACOUSTICS (earlier in this import); file skipped\n" +
            at + "03 currency.wdr: Comment: stored ¤ as ?, € as EUR, “ as \", ” as \", … as ... "
                 "(the disk's code page lacks them)\n" +
            at + "04 ansi.wdr: Comment: stored € as EUR, “ as \", ” as \" (the disk's code page lacks them)\n" +
            at + "05 long model.wdr: Model HA-12S SUBWOOFER CAST FRAME cut to 20 characters: HA-12S SUBWOOFER CAS\n" +
            at + "06 long model twin.wdr: model HA-12S SUBWOOFER CAST BASKET cut to 20 characters is HA-12S SUBWOOFER CAS, "
                 "which brand HALVARD ACOUSTICS already holds; file skipped\n" +
            at + "07 long brand.wdr: brand BRIXTON DRIVERS INTERNATIONAL LTD cut to 20 characters: BRIXTON DRIVERS INTE\n" +
            at + "10 empty.wdr: no driver values in the file; file skipped\n" +
            at + "11 two drivers.wdr:6: a second [Driver] section (a file holds one driver); file skipped\n" +
            at + "12 quote.wdr: Model: a double quote, which names cannot hold (the screens refuse it too); file skipped\n" +
            at + "14 negative.wdr:4: Qts=-0.4: negative; file skipped\n" +
            at + "15 terminal.wdr:5: Fs=\\x1B[2J: not a number; file skipped\n" +
            at + "16 spreadsheet.csv:2: comments: stored “ as \", ” as \" (the disk's code page lacks them)\n" +
            at + "NL-210.wdr: no Model; the file's name NL-210 taken for it\n");

  FileSystem files(dir / "A");
  dd::DriverDisk disk(files, "");
  std::vector<std::string> brands;
  for (const dd::BrandEntry& b : disk.read_brands()) brands.push_back(b.name() + " " + b.file_name());
  EXPECT_EQ(brands, (std::vector<std::string>{"HALVARD ACOUSTICS FILE1", "M\x9ALLER FILE2", "BRIXTON DRIVERS INTE FILE3",
                                              "SPARE PARTS FILE4", "NORDLICHT FILE5"}));
  const dd::ModelRecord plain = model("A", "FILE1", 1);
  const std::pair<Field, float> values[] = {
      {Field::fs, 26},   {Field::vas, 95},       {Field::vd, 227.5f},     {Field::xmax, 6.5f},
      {Field::le, 1.2f}, {Field::ref_eff, 0.42f}, {Field::ebp, 68.4f},    // 26 / 0.38 to one decimal
      {Field::note_1, 10}, {Field::note_2, 48},  {Field::note_3, 9.8f},   {Field::note_4, 0},
  };
  for (auto [f, v] : values) EXPECT_FLOAT_EQ(plain.value(f), v) << static_cast<int>(f);
  EXPECT_EQ(model("A", "FILE1", 2).comments, dd::fill("Price ? 12 EUR, \"best\" buy...", 66));
  EXPECT_EQ(model("A", "FILE2", 1).comments, dd::fill("ZEURhler \"neu\"", 66));
  EXPECT_EQ(model("A", "FILE2", 2).model_number, dd::fill("MK 25", 20));  // the file with the byte order mark
  EXPECT_EQ(model("A", "FILE5", 1).model_number, dd::fill("NL-500", 20));
  EXPECT_FLOAT_EQ(model("A", "FILE5", 1).value(Field::vas), 28.3f);  // 1F in the spreadsheet
  EXPECT_FLOAT_EQ(model("A", "FILE5", 1).value(Field::note_1), 5);   // its "Diam (in)" column
  EXPECT_EQ(model("A", "FILE5", 2).model_number, dd::fill("NL-210", 20));
}

TEST_F(Collection, WdrExportThenImportGivesBackTheDiskByteForByte) {
  std::vector<std::string> good;
  for (const std::string& f : collection_files())
    if (f.ends_with(".wdr") && fs::file_size(f) > 0) good.push_back(f);
  // Beside the collection: a model with every field, values that need all
  // their digits, texts with blanks at their ends, signs and quotes, and a
  // name holding a slash.
  dir.write("every.wdr",
            "[Driver]\nBrand=\" Edge Cases \"\nModel=A/B 1\nComment=\" \"x\" \xC2\xB5, \xC2\xBD; 30\xC2\xB0 \"\n"
            "Fs=32.5\nQts=0.333333343\nQes=0.42\nQms=3.9\nVas=0.0453\nSd=0.0215\nRe=5.6\nVd=0.00011025\nXmax=0.005\n"
            "Pe=1.5e38\nLe=0.0008\nno=0.0034\nEBP=76.2\nDd=0.2032\nMms=0.025\nBL=7.5\nNote4=2.1\n");
  dir.write("tiny.wdr", "[Driver]\nBrand=Edge Cases\nModel=tiny\nFs=1e-30\nVas=3e-38\n");
  good.push_back((dir / "every.wdr").string());
  good.push_back((dir / "tiny.wdr").string());
  import(good, "A", {"--brand", "Spare parts"});
  const std::map<std::string, std::string> a = folder_bytes(dir, "A");

  VelaRun exported = run_vela({"drivers", "export", "--location", (dir / "A").string(), "--format", "wdr",
                               "--output", (dir / "OUT").string()});
  ASSERT_EQ(exported.status, 0) << exported.err;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir / "OUT")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names[0], "0001 HALVARD ACOUSTICS - HA-10W.wdr");
  EXPECT_EQ(names[8], "0009  EDGE CASES - A_B 1.wdr");
  // SI units, the keys the import reads, the notes by the keys their
  // descriptions name.
  EXPECT_EQ(dir.read("OUT/" + names[0]),
            "[Driver]\r\nBrand=HALVARD ACOUSTICS\r\nModel=HA-10W\r\nComment=Long-throw woofer\r\n"
            "Fs=26\r\nQts=0.35\r\nQes=0.38\r\nQms=4.2\r\nVas=0.095\r\nSd=0.035\r\nRe=6.2\r\nVd=0.0002275\r\n"
            "Xmax=0.0065\r\nPe=120\r\nLe=0.0012\r\nno=0.0042\r\nEBP=68.4\r\nDd=0.254\r\nMms=0.048\r\nBL=9.8\r\n");
  EXPECT_NE(dir.read("OUT/" + names[8]).find("Comment=\" \"x\" µ, ½; 30°\"\r\n"), std::string::npos);

  VelaRun again = import({(dir / "OUT").string()}, "B");
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err, "");
  EXPECT_EQ(folder_bytes(dir, "B"), a);
}

TEST_F(Collection, AnExportThatCannotReplaceAFileLeavesNoTemporaryFiles) {
  import({(collection / "01 plain.wdr").string(), (collection / "03 currency.wdr").string()}, "A");
  dir.make_folder("OUT");
  fs::create_directory(dir / "OUT/0002 HALVARD ACOUSTICS - HA-8W.wdr");  // a folder where a file goes
  VelaRun r = run_vela({"drivers", "export", "--location", (dir / "A").string(), "--format", "wdr", "--output",
                        (dir / "OUT").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("HA-8W.wdr"), std::string::npos) << r.err;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir / "OUT")) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"0002 HALVARD ACOUSTICS - HA-8W.wdr"}) << "nothing else, no temporaries";
}

TEST_F(Collection, ANoteInAUnitTheImportDoesNotKnowIsSaidOnceAndItsValueListed) {
  dir.write("VELA-DA1", dd::encode_note_descriptions({"Diam (in)", "Mms (stone)", "", ""}));
  VelaRun r = import({(collection / "01 plain.wdr").string(), (collection / "03 currency.wdr").string()}, "A");
  EXPECT_EQ(r.err.find("VELA-DA1"), r.err.rfind("VELA-DA1"));
  EXPECT_TRUE(r.err.starts_with("vela: VELA-DA1: note 2 \"Mms (stone)\" names the .wdr value Mms, but stone is not a "
                                "unit the import knows for it; Mms is not kept\n"))
      << r.err;
  EXPECT_EQ(r.out, "added 2, replaced 0, brands created 1, refused 0\nnot kept: Mms in 1 file, BL in 1 file, Znom in 1 file, "
                   "ParState in 1 file\n");
  EXPECT_FLOAT_EQ(model("A", "FILE1", 1).value(Field::note_1), 10);
}

}  // namespace
}  // namespace vela::test
