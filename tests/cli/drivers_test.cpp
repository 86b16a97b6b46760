// vela drivers: export and import against driver data disks made the way
// the driver file program makes them.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "domain/driver_disk.h"
#include "domain/number_format.h"
#include "platform/file_system.h"

namespace vela::test {
namespace {

namespace dd = driver_disk;
using dd::Field;

struct Model {
  std::string number;
  std::vector<std::pair<Field, float>> values;
  std::string comments;  // code page 437
};
struct Brand {
  std::string name;  // code page 437, as typed
  std::vector<Model> models;
};

class Drivers : public ::testing::Test {
 protected:
  Drivers() { dir.make_folder("DRIVERS"); }

  std::string location() const { return (dir / "DRIVERS").string(); }
  dd::DriverDisk disk() { return dd::DriverDisk(files, ""); }

  // A disk with these brands, added as the brand and model screens add them.
  void make_disk(const std::vector<Brand>& brands) {
    dd::DriverDisk d = disk();
    d.initialise_directory();
    long number = 0;
    for (const Brand& b : brands) {
      ++number;
      std::string file = dd::model_file_name_for(number);
      d.write_brand_entry(number, dd::normalized_name(b.name), file);
      d.write_directory_header(number_text(static_cast<double>(number)), std::to_string(number));
      d.create_model_file(file);
      for (const Model& m : b.models) {
        dd::ModelRecord r;
        r.model_number = dd::normalized_name(m.number);
        for (auto [f, v] : m.values) r.value(f) = v;
        r.comments = dd::fill(m.comments, dd::comments_width);
        d.append_model(file, r);
      }
    }
  }
  // The fixture disk of the refusal tests: one brand with one model; the
  // directory's last file number is 7 (brands were deleted since).
  void make_small_disk() {
    make_disk({{"Halvard Acoustics", {{"HA-8W", {{Field::fs, 32}}, ""}}}});
    disk().write_directory_header(" 1", "7");
  }
  VelaRun import_text(const std::string& csv, std::vector<std::string> extra = {}) {
    dir.write("in.csv", csv);
    std::vector<std::string> args = {"drivers", "import", (dir / "in.csv").string(), "--location", location()};
    args.insert(args.end(), extra.begin(), extra.end());
    return run_vela(args);
  }

  ProgramDir dir;
  FileSystem files{dir / "DRIVERS"};
};

TEST_F(Drivers, ExportThenImportOnAFreshDiskGivesTheSameBytesAndTheSameCsv) {
  // The note columns take the descriptions of VELA-DA1 in the folder above
  // the disk, as a program directory holds its DRIVERS.
  dir.write("VELA-DA1", dd::encode_note_descriptions({"Diam (in)", "Mms (g)", "BL (T m)", "Weight (kg)"}));
  make_disk({
      {"Halvard Acoustics",
       {{"ha-8w",
         {{Field::fs, 32.5f}, {Field::qts, 1.0f / 3}, {Field::qes, 0.42f}, {Field::qms, 3.9f}, {Field::vas, 45.3f},
          {Field::sd, 0.0215f}, {Field::re, 5.6f}, {Field::vd, 110.25f}, {Field::xmax, 5}, {Field::pe, 80},
          {Field::le, 0.8f}, {Field::ref_eff, 0.34f}, {Field::ebp, 76.2f}, {Field::note_1, 8}, {Field::note_2, 25},
          {Field::note_3, 7.5f}, {Field::note_4, 2.1f}},
         "Paper cone, \"rubber\" surround"},
        {"HA-10W", {{Field::fs, 1e-30f}, {Field::pe, 1.5e38f}, {Field::ebp, 0.1f}}, " \xE6-cone, 30\xF8 \xAB\""},
        {"empty", {}, ""}}},
      {"nordlicht \x82", {{"NL 130", {{Field::qts, 0.7071068f}}, "x"}}},
  });
  std::map<std::string, std::string> before = folder_bytes(dir, "DRIVERS");

  VelaRun exported = run_vela({"drivers", "export", "--location", location()});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(line_count(exported.out), 5);
  EXPECT_TRUE(exported.out.starts_with(
      "brand,model,fs_hz,qts,qes,qms,vas_l,sd_m2,re_ohm,vd_cm3,xmax_mm,pe_w,le_mh,ref_eff_pct,ebp_hz,"
      "Diam (in),Mms (g),BL (T m),Weight (kg),comments\n"))
      << exported.out;
  EXPECT_NE(exported.out.find("NORDLICHT É,NL 130,,0.7071068,"), std::string::npos) << exported.out;
  EXPECT_NE(exported.out.find(",\" µ-cone, 30° ½\"\"\"\n"), std::string::npos) << exported.out;

  std::filesystem::remove_all(dir / "DRIVERS");
  dir.make_folder("DRIVERS");
  ASSERT_EQ(run_vela({"drivers", "init", "--location", location()}).status, 0);
  VelaRun imported = run_vela({"drivers", "import", "-", "--location", location()}, exported.out);
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, "added 4, replaced 0, brands created 2, refused 0\n");
  EXPECT_EQ(folder_bytes(dir, "DRIVERS"), before);
  VelaRun again = run_vela({"drivers", "export", "--location", location()});
  EXPECT_EQ(again.out, exported.out);
}

TEST_F(Drivers, ListShowsEachBrandWithItsFileAndCount) {
  make_disk({{"B One", {{"M1", {}, ""}, {"M2", {}, ""}}}, {"b,two", {}}});
  VelaRun r = run_vela({"drivers", "list", "--location", location()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "brand,file,models\nB ONE,FILE1,2\n\"B,TWO\",FILE2,0\n");
}

TEST_F(Drivers, ImportFollowsTheModelScreensRules) {
  make_small_disk();
  VelaRun r = import_text(
      "model,brand,vas,sd,comments\n"
      "ha-12s,halvard acoustics,1F,100I,lower case typed\n"
      "x1,newco,,,\n"
      "x1,NEWCO,,,\n"
      "x2,newco,,,\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vela: " + (dir / "in.csv").string() +
                       ":4: model X1 already in brand NEWCO (earlier in this import)\n");
  EXPECT_EQ(r.out, "added 3, replaced 0, brands created 1, refused 1\n");

  dd::DriverDisk d = disk();
  dd::DirectoryHeader h = d.read_directory_header();
  EXPECT_EQ(h.count_text, dd::fill(" 2", 20));
  EXPECT_EQ(h.file_number_text, dd::fill("8", 12));  // one above the header's 7
  EXPECT_EQ(d.read_brand_entry(2).brand_name, dd::fill("NEWCO", 20));
  EXPECT_EQ(d.read_brand_entry(2).model_file_name, dd::fill("FILE8", 12));
  EXPECT_EQ(d.read_model_header("FILE8"), 2);
  EXPECT_EQ(d.read_model_record("FILE8", 2).model_number, dd::fill("X2", 20));
  ASSERT_EQ(d.read_model_header("FILE1"), 2);
  dd::ModelRecord added = d.read_model_record("FILE1", 2);
  EXPECT_EQ(added.model_number, dd::fill("HA-12S", 20));
  EXPECT_FLOAT_EQ(added.value(Field::vas), 28.3f);    // cubic feet
  EXPECT_FLOAT_EQ(added.value(Field::sd), 0.0645f);   // square inches
  EXPECT_EQ(added.comments, dd::fill("lower case typed", 66));
}

TEST_F(Drivers, RefusedLinesNameTheirFileAndLineAndLeaveTheDiskAsItWas) {
  make_small_disk();
  const std::map<std::string, std::string> before = folder_bytes(dir, "DRIVERS");
  const std::string header = "brand,model,fs,sd,comments\n";
  const std::pair<std::string, std::string> cases[] = {
      {"B,M,-5,,\n", "fs -5: negative"},
      {"B,M,12abc,,\n", "fs 12abc: not a number"},
      {"B,M,3e38,,\n", "fs 3e38: too large or too small for the record"},
      {"B,M,1e39,,\n", "fs 1e39: too large or too small for the record"},
      {"B,M,,0.01I,\n", "sd 0.01I: rounds to 0"},
      {"B,M,,xI,\n", "sd xI: not a positive number before the unit letter"},
      {"B,,,,\n", "model: empty"},
      {",M,,,\n", "brand: empty (--brand NAME supplies one)"},
      {"B,M\xE2\x82\xAC,,,\n", "model: U+20AC (€) is not in the disk's code page"},
      {"B,M\xC2\xA7,,,\n", "model: U+00A7 (§) is held by the disk's code page only among its control codes"},
      {"B\x01,M,,,\n", "brand: control character U+0001"},
      {"\"B\"\"Q\",M,,,\n", "brand: a double quote, which names cannot hold (the screens refuse it too)"},
      {"B,\"5\"\" W\",,,\n", "model: a double quote"},
      {"B,M,,\n", "4 fields where the header has 5"},
      {"B,M\"x,,,\n", "a double quote inside a field"},
      {"halvard acoustics,ha-8w,,,\n", "model HA-8W already in brand HALVARD ACOUSTICS (use --replace"},
  };
  for (const auto& [row, message] : cases) {
    VelaRun r = import_text(header + row);
    EXPECT_EQ(r.status, 1) << row;
    EXPECT_NE(r.err.find("in.csv:2: " + message), std::string::npos) << row << r.err;
    EXPECT_EQ(line_count(r.err), 1) << r.err;
    EXPECT_EQ(folder_bytes(dir, "DRIVERS"), before) << row;
  }
  const std::pair<std::string, std::string> headers[] = {
      {"brand,model,colour\nB,M,red\n", "unknown column \"colour\" in the header"},
      {"brand,model,fs,FS_HZ\nB,M,1,1\n", "column \"FS_HZ\" is named twice in the header"},
      {"brand,fs\nB,1\n", "the header lacks the model column"},
      {"model,fs\nM,1\n", "the header lacks the brand column (--brand NAME would import the file under that brand)"},
  };
  for (const auto& [text, message] : headers) {
    VelaRun r = import_text(text);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vela: " + (dir / "in.csv").string() + ":1: " + message + "; file skipped\n");
    EXPECT_EQ(folder_bytes(dir, "DRIVERS"), before);
  }
}

TEST_F(Drivers, HeaderNamesWithUnitsOrDescriptionsInAnyCaseAfterAByteOrderMark) {
  make_small_disk();
  dir.write("VELA-DA1", dd::encode_note_descriptions({"Diam (in)", "Mms (g)", "BL (T m)", ""}));
  VelaRun r = import_text(
      "\xEF\xBB\xBF" "BRAND, Model ,FS_HZ,vas,Sd_M2,diam (IN),mms (g),note_3,Comments\r\n"
      "halvard acoustics,ha-12s,21,1F,0.051,12,82,12.4,cast frame\r\n");
  ASSERT_EQ(r.status, 0) << r.err;
  dd::ModelRecord m = disk().read_model_record("FILE1", 2);
  EXPECT_EQ(m.model_number, dd::fill("HA-12S", 20));
  const std::pair<Field, float> expected[] = {{Field::fs, 21},     {Field::vas, 28.3f},  {Field::sd, 0.051f},
                                              {Field::note_1, 12}, {Field::note_2, 82}, {Field::note_3, 12.4f}};
  for (auto [f, v] : expected) EXPECT_FLOAT_EQ(m.value(f), v) << static_cast<int>(f);
  EXPECT_EQ(m.comments, dd::fill("cast frame", 66));

  // Descriptions that would name another column, or a note before them, or
  // nothing, leave their notes note_1 ... note_4; --program-dir chooses the
  // descriptions.
  dir.make_folder("OTHER");
  dir.write("OTHER/VELA-DA1", dd::encode_note_descriptions({"FS", "Mass", "mass", ""}));
  VelaRun exported = run_vela({"drivers", "export", "--location", location(), "--program-dir", (dir / "OTHER").string()});
  EXPECT_TRUE(exported.out.starts_with(
      "brand,model,fs_hz,qts,qes,qms,vas_l,sd_m2,re_ohm,vd_cm3,xmax_mm,pe_w,le_mh,ref_eff_pct,ebp_hz,"
      "note_1,Mass,note_3,note_4,comments\n"))
      << exported.out;
}

TEST_F(Drivers, LongNamesAreCutUnlessTheCutNameIsAnotherModelsOrBrands) {
  make_disk({{"Halvard Acoustics", {{"HA-8W", {{Field::fs, 32}}, ""}, {"HA-12S SUBWOOFER CAS", {}, ""}}}});
  VelaRun r = import_text(
      "brand,model,fs\n"
      "halvard acoustics,HA-8W with a very long name,1\n"
      "halvard acoustics,HA-8W with a very long tail,2\n"
      "halvard acoustics,HA-12S Subwoofer Cast Frame,3\n"
      "halvard acoustics,ha-8w,40\n"
      "Brixton Drivers International,BX1,5\n"
      "Brixton Drivers International,BX2,6\n"
      "Brixton Drivers Intelligent,BX3,7\n",
      {"--replace"});
  const std::string at = "vela: " + (dir / "in.csv").string() + ":";
  EXPECT_EQ(r.err,
            at + "2: model HA-8W WITH A VERY LONG NAME cut to 20 characters: HA-8W WITH A VERY LO\n" +
            at + "3: model HA-8W WITH A VERY LONG TAIL cut to 20 characters is HA-8W WITH A VERY LO, "
                 "which brand HALVARD ACOUSTICS already holds\n" +
            at + "4: model HA-12S SUBWOOFER CAST FRAME cut to 20 characters is HA-12S SUBWOOFER CAS, "
                 "which brand HALVARD ACOUSTICS already holds\n" +
            at + "6: brand BRIXTON DRIVERS INTERNATIONAL cut to 20 characters: BRIXTON DRIVERS INTE\n" +
            at + "8: brand BRIXTON DRIVERS INTELLIGENT cut to 20 characters is BRIXTON DRIVERS INTE, "
                 "as is brand BRIXTON DRIVERS INTERNATIONAL of this import\n");
  EXPECT_EQ(r.out, "added 3, replaced 1, brands created 1, refused 3\n");
  dd::DriverDisk d = disk();
  ASSERT_EQ(d.read_model_header("FILE1"), 3);
  EXPECT_EQ(d.read_model_record("FILE1", 3).model_number, "HA-8W WITH A VERY LO");
  EXPECT_FLOAT_EQ(d.read_model_record("FILE1", 1).value(Field::fs), 40);
  EXPECT_FLOAT_EQ(d.read_model_record("FILE1", 2).value(Field::fs), 0);  // HA-12S... untouched
  EXPECT_EQ(d.read_brand_entry(2).brand_name, "BRIXTON DRIVERS INTE");
  EXPECT_EQ(d.read_model_header("FILE2"), 2);
}

TEST_F(Drivers, CommentsTheCodePageCannotHoldAreTakenWithOneNote) {
  make_small_disk();
  VelaRun r = import_text("brand,model,comments\nB,M1,\"\xC2\xA4\xE2\x82\xAC\t\xE2\x82\xAC " + std::string(70, 'c') +
                          "\"\nB,M2,plain\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "vela: " + (dir / "in.csv").string() +
                       ":2: comments: stored ¤ as ?, € as EUR (the disk's code page lacks them); control "
                       "characters stored as blanks; cut to 66 characters\n");
  EXPECT_EQ(disk().read_model_record("FILE8", 1).comments, "?EUR EUR " + std::string(57, 'c'));
}

TEST_F(Drivers, BrandSuppliesTheBrandOfRowsWithoutOne) {
  make_small_disk();
  VelaRun r = import_text("model,fs\nsp-1,1\n", {"--brand", "Spare parts"});
  EXPECT_EQ(r.status, 0) << r.err;
  VelaRun empty_brand = import_text("brand,model\n,sp-2\nhalvard acoustics,HA-9\n", {"--brand", "Spare parts"});
  EXPECT_EQ(empty_brand.status, 0) << empty_brand.err;
  dd::DriverDisk d = disk();
  EXPECT_EQ(d.read_brand_entry(2).brand_name, dd::fill("SPARE PARTS", 20));
  ASSERT_EQ(d.read_model_header("FILE8"), 2);
  EXPECT_EQ(d.read_model_record("FILE8", 2).model_number, dd::fill("SP-2", 20));
  EXPECT_EQ(d.read_model_header("FILE1"), 2);
}

TEST_F(Drivers, ANewBrandWhoseRowsComeBackIsWrittenWhole) {
  make_small_disk();
  // NEWA's file is under way when NEWB's rows start; its later rows, and a
  // later replacement of NEWB's model, must still reach the disk.
  VelaRun r = import_text("brand,model,fs\nnewa,a1,1\nnewa,a2,2\nnewb,b1,3\nnewa,a3,4\nnewc,c1,5\nnewb,b1,50\n",
                          {"--replace"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "added 5, replaced 0, brands created 3, refused 0\n");
  dd::DriverDisk d = disk();
  EXPECT_EQ(d.read_brand_entry(2).brand_name, dd::fill("NEWA", 20));
  ASSERT_EQ(d.read_model_header("FILE8"), 3);
  EXPECT_EQ(d.read_model_record("FILE8", 3).model_number, dd::fill("A3", 20));
  ASSERT_EQ(d.read_model_header("FILE9"), 1);
  EXPECT_FLOAT_EQ(d.read_model_record("FILE9", 1).value(Field::fs), 50);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : folder_bytes(dir, "DRIVERS")) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"BRAND.DAT", "FILE1", "FILE10", "FILE8", "FILE9"}));
}

TEST_F(Drivers, ABrandOfTheDiskWhoseRowsComeBackKeepsThemAll) {
  make_disk({{"Halvard Acoustics", {{"HA-8W", {{Field::fs, 32}}, ""}, {"HA-10", {{Field::fs, 25}}, ""}}},
             {"Orren", {{"OR-1", {{Field::fs, 40}}, ""}}}});
  // HALVARD ACOUSTICS's new file is under way when ORREN's rows start; its
  // later rows, one of them replacing a model its earlier ones replaced,
  // and one replacing a model of the disk, must still reach the disk.
  VelaRun r = import_text(
      "brand,model,fs\nhalvard acoustics,ha-12,1\nhalvard acoustics,ha-8w,2\norren,or-2,3\n"
      "halvard acoustics,ha-14,4\nhalvard acoustics,ha-8w,5\nhalvard acoustics,ha-10,6\n",
      {"--replace"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "added 3, replaced 2, brands created 0, refused 0\n");
  dd::DriverDisk d = disk();
  dd::ModelFile halvard(d, "FILE1");
  std::vector<std::pair<std::string, float>> models;
  for (long k = 1; k <= halvard.count(); ++k)
    models.emplace_back(dd::trim_right(halvard.model_number(k)), halvard.value(k, Field::fs));
  EXPECT_EQ(models,
            (std::vector<std::pair<std::string, float>>{{"HA-8W", 5}, {"HA-10", 6}, {"HA-12", 1}, {"HA-14", 4}}));
  EXPECT_EQ(dd::ModelFile(d, "FILE2").count(), 2);
}

TEST_F(Drivers, AnImportFailingAtTheNamingLeavesNoNewFile) {
  make_small_disk();
  dir.write("outside", "not a model file");
  std::filesystem::create_symlink(dir / "outside", dir / "DRIVERS/FILE8");
  const std::map<std::string, std::string> before = folder_bytes(dir, "DRIVERS");
  VelaRun r = import_text("brand,model\nnewa,a1\nnewb,b1\n");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("FILE8"), std::string::npos) << r.err;
  EXPECT_EQ(folder_bytes(dir, "DRIVERS"), before);
  EXPECT_EQ(dir.read("outside"), "not a model file");
}

TEST_F(Drivers, ReplaceRewritesTheModelInItsPlace) {
  make_small_disk();
  VelaRun r = import_text("brand,model,fs\nHALVARD ACOUSTICS,HA-8W,40\n", {"--replace"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "added 0, replaced 1, brands created 0, refused 0\n");
  EXPECT_EQ(disk().read_model_header("FILE1"), 1);
  EXPECT_FLOAT_EQ(disk().read_model_record("FILE1", 1).value(Field::fs), 40);
}

TEST_F(Drivers, CommandLineAndLocationFailures) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::string missing = (dir / "NOWHERE").string();
  const Case cases[] = {
      {{"drivers", "export", "--location", missing}, 1, "vela: location " + missing + ": no such folder\n"},
      {{"drivers", "list", "--location", location()}, 1,
       "vela: " + location() + ": no driver data disk here (BRAND.DAT is missing; vela drivers init makes one)\n"},
      {{"drivers", "import", "--location", location()}, 2,
       "vela: drivers import: name the files to import (- for standard input)\n"},
      {{"drivers", "export"}, 2, "vela: --location is required\n"},
      {{"drivers", "export", "--location"}, 2, "vela: --location needs a value (DIR)\n"},
      {{"drivers", "export", "--replace", "--location", location()}, 2, "vela: unknown option --replace\n"},
      {{"drivers", "frob"}, 2, "vela: drivers: unknown action frob (list, export, import or init)\n"},
      {{"drivers", "export", "--location", location(), "--format", "xml"}, 2,
       "vela: drivers export: --format is csv or wdr, not xml\n"},
      {{"drivers", "export", "--location", location(), "--format", "wdr"}, 2,
       "vela: drivers export: --format wdr needs --output DIR\n"},
      // The .wdr files need a folder: standard output cannot take them (a
      // CSV export takes -o FILE or -o -).
      {{"drivers", "export", "--location", location(), "--format", "wdr", "-o", "-"}, 2,
       "vela: drivers export: --format wdr needs --output DIR\n"},
  };
  for (const Case& c : cases) {
    VelaRun r = run_vela(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    EXPECT_EQ(r.err, c.message);
  }
  make_small_disk();
  VelaRun r = run_vela({"drivers", "import", (dir / "none.csv").string(), "--location", location()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vela: " + (dir / "none.csv").string() + ": File not found\n");
  EXPECT_EQ(run_vela({"drivers", "init", "--location", location()}).status, 1);  // already a disk
}

}  // namespace
}  // namespace vela::test
