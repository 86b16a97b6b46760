/*
 * Tests the driver disk on real files. BRAND.DAT has a header and 32-byte brand entries, each with
 * the name of a model file, whose 154-byte records follow a header with their count. Tests set up
 * files through DriverDisk or as raw bytes, then compare bytes, decoded records and error codes. A
 * fault hook on the shared FileSystem makes chosen file operations fail or removes a file midway,
 * and forked processes play further copies of the program working on the same folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>

#include "domain/driver_disk.h"
#include "support/program_dir.h"

namespace vela::driver_disk {
namespace {

using test::error_code_of;

// Google Test builds a new fixture for each test. The members depend on one another in the order
// they are declared: fs takes its path from dir, and disk keeps to fs, so reordering them would
// use a member before it is built.
class DriverDiskFiles : public ::testing::Test {
 protected:
  DriverDiskFiles() : fs(dir.path()), disk(fs, "DRIVERS\\") { dir.make_folder("DRIVERS"); }

  std::string read(std::string_view name) { return dir.read("DRIVERS/" + std::string(name)); }
  void write(std::string_view name, std::string_view bytes) { dir.write("DRIVERS/" + std::string(name), bytes); }

  // A directory with brands named after their file numbers.
  void add_brand(std::string_view name) {
    // Builds a brand from the low-level writes, taking the file number from the header alone. The
    // entry is written before the header, so the count does not reach an entry that is not there
    // yet.
    DirectoryHeader h = disk.read_directory_header();
    std::string file = model_file_name_for(h.last_file_number + 1);
    disk.write_brand_entry(h.brand_count + 1, normalized_name(name), file);
    disk.write_directory_header(" " + std::to_string(h.brand_count + 1), std::to_string(h.last_file_number + 1));
    disk.create_model_file(file);
  }

  // Sets the number and Fs and leaves the other fields at their defaults; a distinct Fs lets a
  // test tell which record it got back.
  ModelRecord model(std::string_view number, float fs_value) {
    ModelRecord r;
    r.model_number = normalized_name(number);
    r.value(Field::fs) = fs_value;
    return r;
  }

  test::ProgramDir dir;
  FileSystem fs;
  DriverDisk disk;
};

TEST_F(DriverDiskFiles, FreshDirectoryBytes) {
  disk.initialise_directory();
  std::string b = read("BRAND.DAT");
  // 3232 bytes are 101 records of 32: the header and room for 100 brands.
  ASSERT_EQ(b.size(), 3232u);
  std::string expected(3232, ' ');
  // The header keeps its numbers as text, the brand count in the first 20 bytes and the last file
  // number in the 12 after them.
  expected[0] = '0';
  expected[20] = '0';
  EXPECT_EQ(b, expected);
  DirectoryHeader h = disk.read_directory_header();
  EXPECT_EQ(h.brand_count, 0);
  EXPECT_EQ(h.last_file_number, 0);
  EXPECT_EQ(h.count_text, "0" + std::string(19, ' '));
  EXPECT_TRUE(disk.read_brands().empty());
}

TEST_F(DriverDiskFiles, InitialisingKeepsRecordsBeyondTheHundredAndFirst) {
  // With the header as record 1, the 102nd record starts at byte 101 * 32 = 3232, just past what a
  // fresh directory covers, and must keep its bytes.
  write("BRAND.DAT", std::string(102 * 32, 'x'));
  disk.initialise_directory();
  std::string b = read("BRAND.DAT");
  ASSERT_EQ(b.size(), 102u * 32);
  EXPECT_EQ(b.substr(32, 32), std::string(32, ' '));
  EXPECT_EQ(b.substr(101 * 32), std::string(32, 'x'));
}

TEST_F(DriverDiskFiles, BrandsAddFindAndDeleteWithTheFileNumberRule) {
  disk.initialise_directory();
  add_brand("alpha");
  add_brand("Beta");
  add_brand("GAMMA");
  // Positions count from 1 and 0 means not found. A leading blank is part of the name, so the next
  // search fails.
  EXPECT_EQ(disk.find_brand(normalized_name("beta")), 2);
  EXPECT_EQ(disk.find_brand(normalized_name(" beta")), 0);
  disk.delete_brand_entry(2);
  // Deleting lowers the count to 2 but leaves the last file number at 3. That is why the next
  // brand gets FILE4 and cannot land on FILE3, which GAMMA still uses.
  EXPECT_EQ(read("BRAND.DAT").substr(0, 32), " 2" + std::string(18, ' ') + "3" + std::string(11, ' '));
  // The old last entry stays after the new end.
  EXPECT_EQ(read("BRAND.DAT").substr(3 * 32, 32), fill("GAMMA", 20) + fill("FILE3", 12));
  add_brand("delta");
  std::vector<BrandEntry> brands = disk.read_brands();
  ASSERT_EQ(brands.size(), 3u);
  EXPECT_EQ(brands[1].name(), "GAMMA");
  EXPECT_EQ(brands[2].name(), "DELTA");
  EXPECT_EQ(brands[2].file_name(), "FILE4");
  EXPECT_EQ(disk.find_brand(normalized_name("beta")), 0);
}

// A new brand's file number lies above the header's last number and above
// every number the entries within the count use, whatever the header holds.
TEST_F(DriverDiskFiles, TheNextFileNumberIsAboveTheHeaderAndEveryEntryInUse) {
  disk.initialise_directory();
  disk.write_brand_entry(1, normalized_name("ALPHA"), "FILE2");
  disk.write_brand_entry(2, normalized_name("BETA"), "FILE7");
  // A file name without a number adds nothing to the search for the highest one.
  disk.write_brand_entry(3, normalized_name("OTHER"), "OTHER");
  disk.write_brand_entry(4, normalized_name("GONE"), "FILE40");  // beyond the count
  // The count is 3, so FILE7 is the highest number in use and FILE40 is ignored. Header 3 gives
  // max(3, 7) + 1 = 8 and header 12 gives 13; the empty text and x count as 0 and give 8 again.
  const std::pair<const char*, long> cases[] = {{"3", 8}, {"7", 8}, {"12", 13}, {"", 8}, {"x", 8}, {"1", 8}};
  for (const auto& [header, next] : cases) {
    disk.write_directory_header(" 3", header);
    EXPECT_EQ(disk.next_file_number(), next) << '"' << header << '"';
  }
  disk.write_directory_header(" 3", "x");
  // The new brand becomes entry 4 and so overwrites GONE, the leftover behind the count. Its model
  // file holds one 154-byte record, the header.
  NewBrand added = disk.add_brand(normalized_name("GAMMA"));
  EXPECT_EQ(added.file_name, "FILE8");
  EXPECT_EQ(disk.read_directory_header().last_file_number, 8);
  EXPECT_EQ(disk.read_brand_entry(4).file_name(), "FILE8");
  EXPECT_EQ(read("FILE8").size(), 154u);
}

TEST_F(DriverDiskFiles, DeletingTheOnlyBrandLeavesCountZero) {
  disk.initialise_directory();
  add_brand("solo");
  disk.delete_brand_entry(1);
  DirectoryHeader h = disk.read_directory_header();
  // A count written by a deletion has a blank before its digit, unlike the plain 0 of a fresh
  // directory; both read as 0.
  EXPECT_EQ(h.count_text, " 0" + std::string(18, ' '));
  EXPECT_EQ(h.brand_count, 0);
  EXPECT_EQ(h.last_file_number, 1);
  EXPECT_EQ(disk.find_brand(normalized_name("solo")), 0);  // the old entry lies outside the count
  // With no brand left, position 1 is outside the count and the deletion ends with code 63.
  EXPECT_EQ(error_code_of([&] { disk.delete_brand_entry(1); }), 63);
}

TEST_F(DriverDiskFiles, HundredAndFirstBrandExtendsTheFile) {
  disk.initialise_directory();
  // The first 100 brands fill the blank entries made at the start. The 101st needs a new record,
  // which gives 1 + 101 = 102 records.
  for (int i = 1; i <= 101; ++i) add_brand("B" + std::to_string(i));
  EXPECT_EQ(read("BRAND.DAT").size(), 102u * 32);
  EXPECT_EQ(disk.read_brand_entry(101).file_name(), "FILE101");
  EXPECT_EQ(disk.read_directory_header().brand_count, 101);
}

TEST_F(DriverDiskFiles, ModelFileLifecycle) {
  disk.create_model_file("FILE1");
  EXPECT_EQ(read("FILE1").size(), 154u);
  EXPECT_EQ(disk.read_model_header("FILE1"), 0);
  disk.append_model("FILE1", model("a", 20));
  disk.append_model("FILE1", model("b", 30));
  disk.append_model("FILE1", model("c", 40));
  EXPECT_EQ(read("FILE1").size(), 4u * 154);
  // The file name may carry the trailing blanks it has in a brand entry, and the number is found
  // in either case because both sides were normalized.
  EXPECT_EQ(disk.find_model("FILE1      ", normalized_name("B")), 2);
  // The models behind the deleted one move up, so b becomes 1 and c becomes 2. The count alone
  // marks the new end: the file still has its header and three records.
  disk.delete_model("FILE1", 1);
  EXPECT_EQ(disk.read_model_header("FILE1"), 2);
  EXPECT_EQ(disk.read_model_record("FILE1", 1).value(Field::fs), 30.0f);
  EXPECT_EQ(disk.read_model_record("FILE1", 2).value(Field::fs), 40.0f);
  EXPECT_EQ(read("FILE1").size(), 4u * 154);  // never shrinks
  ModelRecord changed = model("c", 41);
  disk.write_model_record("FILE1", 2, changed);
  // ModelFile is opened after the change, so it has to show the same record as the single-record
  // calls.
  ModelFile all(disk, "FILE1");
  ASSERT_EQ(all.count(), 2);
  EXPECT_EQ(all.record(2), changed);
  EXPECT_EQ(all.value(1, Field::fs), 30.0f);
  EXPECT_EQ(all.model_number(1), normalized_name("b"));
  disk.remove_model_file("FILE1");
  EXPECT_EQ(error_code_of([&] { disk.read_model_header("FILE1"); }), 53);
}

TEST_F(DriverDiskFiles, MissingFilesFailWithFileNotFound) {
  EXPECT_EQ(error_code_of([&] { disk.read_directory_header(); }), 53);
  EXPECT_EQ(error_code_of([&] { disk.read_brands(); }), 53);
  EXPECT_EQ(error_code_of([&] { TablePages::brands(disk); }), 53);
  EXPECT_EQ(error_code_of([&] { ModelFile m(disk, "FILE7"); }), 53);
  EXPECT_EQ(error_code_of([&] { TablePages::models(disk, "FILE7"); }), 53);
  // Appending must not create the missing file, or a mistyped or removed brand would come back
  // with a lone model.
  EXPECT_EQ(error_code_of([&] { disk.append_model("FILE7", model("x", 1)); }), 53);
  EXPECT_FALSE(dir.exists("DRIVERS/FILE7"));  // not created by the attempt
  EXPECT_FALSE(dir.exists("DRIVERS/BRAND.DAT"));
}

// Another copy removes the file between the check that it exists and the
// open: every use fails with 53 and none makes the file again, empty.
TEST_F(DriverDiskFiles, AFileRemovedAfterItsCheckIsNotMadeAgain) {
  disk.initialise_directory();
  add_brand("a");
  const std::pair<const char*, std::function<void()>> uses[] = {
      {"BRAND.DAT", [&] { disk.read_directory_header(); }},
      {"BRAND.DAT", [&] { disk.write_brand_entry(1, normalized_name("b"), "FILE1"); }},
      {"FILE1", [&] { ModelFile m(disk, "FILE1"); }},
      {"FILE1", [&] { TablePages::models(disk, "FILE1"); }},
      {"FILE1", [&] { disk.append_model("FILE1", model("x", 1)); }},
      {"FILE1", [&] { disk.write_model_header("FILE1", 3); }},
  };
  // Every use starts from an intact file: its bytes are saved first and put back at the end,
  // because the hook deletes it.
  for (const auto& [name, use] : uses) {
    const std::string saved = read(name);
    int opens = 0;
    // The hook runs on file operations; 0 lets the operation go on, and other tests return an
    // error number to make it fail. It holds its own copy of the name and a count of opens that
    // starts again for each use.
    fs.set_fault_hook([&, name = std::string(name)](FileOp op, const std::filesystem::path& path) {
      // The first open of the file is its check; it goes before the second.
      if (op == FileOp::open && path.filename() == name && ++opens == 1) std::filesystem::remove(path);
      return 0;
    });
    EXPECT_EQ(error_code_of(use), 53) << name;
    // The hook refers to the counter of this pass, so it has to go before the pass ends.
    fs.set_fault_hook(nullptr);
    EXPECT_FALSE(dir.exists("DRIVERS/" + std::string(name))) << name;
    write(name, saved);
  }
}

TEST_F(DriverDiskFiles, DamagedCountsAreBoundedByTheRecordsHeld) {
  // Directory: a count of 1e30 over a file of header and two entries.
  write("BRAND.DAT", fill("1E30", 20) + fill("xyz", 12) + fill("ONE", 20) + fill("FILE1", 12) + "TW");
  DirectoryHeader h = disk.read_directory_header();
  EXPECT_EQ(h.brand_count, 2);        // the cut second entry still counts
  EXPECT_EQ(h.last_file_number, 0);   // no digits: 0
  std::vector<BrandEntry> brands = disk.read_brands();
  ASSERT_EQ(brands.size(), 2u);
  EXPECT_EQ(brands[1].brand_name, fill("TW", 20));
  EXPECT_EQ(brands[1].model_file_name, std::string(12, ' '));
  const TablePages brand_pages = TablePages::brands(disk);
  EXPECT_EQ(brand_pages.count(), 2);
  // The arguments are the first position and the most names wanted. Fewer come back when the table
  // ends earlier, and they keep their blanks.
  EXPECT_EQ(brand_pages.names(1, 19), (std::vector<std::string>{fill("ONE", 20), fill("TW", 20)}));
  EXPECT_EQ(brand_pages.brand(2)->model_file_name, std::string(12, ' '));
  // A negative count, a count below 1 and text without a number all read as 0.
  for (const char* text : {"-3", "2.9", " .5", "abc"}) {
    write("BRAND.DAT", fill(text, 20) + fill("1", 12) + std::string(64, ' '));
    EXPECT_EQ(disk.read_directory_header().brand_count, std::string(text) == "2.9" ? 2 : 0) << text;
  }

  // Model file: MBF exponent 255 for the count, one and a half records after the header.
  std::string header = encode_model_header(0);
  // The count is an MBF single at byte 20 of the header. Its last byte is the exponent, so 0xFF
  // there makes a number far larger than the file could hold.
  header.replace(20, 4, std::string("\x00\x00\x00\xFF", 4));
  ModelRecord r = model("m1", 25);
  r.value(Field::qts) = 0.4f;
  // 26 bytes are the 20 of the number, the 4 of Fs and two of Qts. Fs therefore survives, while
  // Qts and the numbers behind it read as 0 and the comments as blanks.
  std::string second = encode_model(model("m2", 50)).substr(0, 26);  // ends inside Qts
  write("FILE1", header + encode_model(r) + second);
  EXPECT_EQ(disk.read_model_header("FILE1"), 2);
  ModelFile m(disk, "FILE1");
  ASSERT_EQ(m.count(), 2);
  EXPECT_EQ(m.record(1), r);
  ModelRecord cut = m.record(2);
  EXPECT_EQ(cut.model_number, normalized_name("m2"));
  EXPECT_EQ(cut.value(Field::fs), 50.0f);
  EXPECT_EQ(cut.value(Field::qts), 0.0f);
  EXPECT_EQ(cut.comments, std::string(66, ' '));
  EXPECT_EQ(m.value(2, Field::vas), 0.0f);
  // The single-record call, the whole-file reader and the page reader must agree on a damaged
  // record, or the same driver would look different from one screen to the next.
  EXPECT_EQ(disk.read_model_record("FILE1", 2), cut);
  EXPECT_EQ(TablePages::models(disk, "FILE1").model(2), cut);
  EXPECT_EQ(disk.read_model_record("FILE1", 3), decode_model(""));  // past the end: blanks and zeros

  // Negative and fractional counts.
  header.replace(20, 4, mbf_bytes(-4.0f));
  write("FILE2", header + encode_model(r));
  EXPECT_EQ(ModelFile(disk, "FILE2").count(), 0);
  header.replace(20, 4, mbf_bytes(1.5f));
  write("FILE2", header + encode_model(r));
  EXPECT_EQ(ModelFile(disk, "FILE2").count(), 1);
  // A header cut short holds no count.
  write("FILE3", "    ");
  EXPECT_EQ(disk.read_model_header("FILE3"), 0);
}

TEST_F(DriverDiskFiles, CraftedModelFileNamesAreNeverOpened) {
  dir.write("VELA-DA3", "keep");
  write("FILEX", "keep");
  write("BRAND.DAT", fill(" 1", 20) + fill("1", 12) + fill("EVIL", 20) + fill("..\\VELA-DA3", 12));
  // The entry is read before the hook is set, since reading the directory opens a file and would
  // be counted.
  BrandEntry e = disk.read_brands().at(0);
  int opened = 0;
  // Counts file operations of any kind, not just opens. A count of 0 shows that the name is judged
  // before the disk is touched.
  fs.set_fault_hook([&](FileOp, const std::filesystem::path&) {
    ++opened;
    return 0;
  });
  const std::function<void()> uses[] = {
      [&] { disk.read_model_header(e.model_file_name); },
      [&] { ModelFile m(disk, e.model_file_name); },
      [&] { TablePages::models(disk, e.model_file_name); },
      [&] { disk.append_model(e.model_file_name, model("x", 1)); },
      [&] { disk.write_model_header(e.model_file_name, 0); },
      [&] { disk.write_model_record(e.model_file_name, 1, model("x", 1)); },
      [&] { disk.create_model_file(e.model_file_name); },
      [&] { disk.remove_model_file(e.model_file_name); },
      [&] { disk.delete_model("FILEX", 1); },
      [&] { disk.remove_model_file("BRAND.DAT"); },
  };
  // A usable name is FILE with a number. The path out of the folder, FILEX and BRAND.DAT all fail
  // with 64, even where such a file exists.
  for (const auto& use : uses) EXPECT_EQ(error_code_of(use), 64);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(dir.read("VELA-DA3"), "keep");
  EXPECT_EQ(read("FILEX"), "keep");
  EXPECT_TRUE(dir.exists("DRIVERS/BRAND.DAT"));
}

TEST_F(DriverDiskFiles, NoteDescriptions) {
  EXPECT_EQ(error_code_of([&] { read_note_descriptions(fs); }), 53);
  EXPECT_EQ(error_code_of([&] { write_note_descriptions(fs, {}); }), 53);
  EXPECT_FALSE(dir.exists("VELA-DA1"));
  dir.write("VELA-DA1", std::string(48, ' '));
  write_note_descriptions(fs, {"Cone", "", "a much longer text", "Magnet (g)"});
  // Four texts of 12 bytes each: the 20 blanks are 8 after Cone and 12 for the empty second text,
  // and the third text is cut to 12 characters.
  EXPECT_EQ(dir.read("VELA-DA1"), "Cone" + std::string(20, ' ') + "a much longeMagnet (g)  ");
  NoteDescriptions notes = read_note_descriptions(fs);
  EXPECT_EQ(notes, (NoteDescriptions{"Cone", "", "a much longe", "Magnet (g)"}));
  dir.write("VELA-DA1", "Short");  // cut short: the rest reads as empty
  EXPECT_EQ(read_note_descriptions(fs), (NoteDescriptions{"Short", "", "", ""}));
}

TEST_F(DriverDiskFiles, SavedSearchListBytes) {
  std::vector<SearchListEntry> entries;
  // Saving needs the brand directory: it fails with 53 until initialise_directory has made one,
  // and then even an empty list gives two empty files.
  EXPECT_EQ(error_code_of([&] { save_search_list(disk, entries, {}); }), 53);
  EXPECT_FALSE(dir.exists("DRIVERS/SORTLIST.DAT"));
  disk.initialise_directory();
  save_search_list(disk, entries, {});
  EXPECT_EQ(read("SORTLIST.DAT"), "");
  EXPECT_EQ(read("SORTLIST.INF"), "");
  EXPECT_TRUE(read_search_list(disk).empty());
  for (int i = 0; i < 500; ++i) entries.push_back({normalized_name("acme"), normalized_name("m" + std::to_string(i))});
  save_search_list(disk, entries, box_criteria(50, 30, "Vented, B6", 10));
  std::string list = read("SORTLIST.DAT");
  // A line takes two quoted names of 22 bytes, a comma and the line end of two: 22 + 1 + 22 + 2 =
  // 47.
  ASSERT_EQ(list.size(), 500u * 47);
  EXPECT_EQ(list.substr(0, 47), "\"ACME                \",\"M0                  \"\r\n");
  EXPECT_EQ(read("SORTLIST.INF"),
            "\"Enclosure volume (Vb) =  50 liters\"\r\n\"Low frequency cut-off (F3) =  30 hertz\"\r\n"
            "\"System alignment = Vented, B6\"\r\n\"Parameter variance =  10 percent\"\r\n");
  std::vector<SearchListEntry> back = read_search_list(disk);
  ASSERT_EQ(back.size(), 500u);
  EXPECT_EQ(back[499].model_number, normalized_name("M499"));
  EXPECT_EQ(back[0].brand_name, normalized_name("ACME"));
}

// ---- Links, special files and huge files ------------------------------------

TEST_F(DriverDiskFiles, ALinkOrSpecialFileWhereADiskFileBelongsIsRefusedBeforeAnythingIsWritten) {
  disk.initialise_directory();
  const std::string fresh = read("BRAND.DAT");
  dir.write("VICTIM", "precious");
  // The next brand's model file is a link to a file outside the disk.
  std::filesystem::create_symlink(dir / "VICTIM", dir / "DRIVERS/FILE1");
  // FILE1 would be the first brand's model file. Following the link would overwrite VICTIM, so the
  // call ends with 75 and the directory stays as it was.
  EXPECT_EQ(error_code_of([&] { disk.add_brand(normalized_name("acme")); }), 75);
  std::filesystem::remove(dir / "DRIVERS/FILE1");
  // A dangling link in lower case.
  std::filesystem::create_symlink(dir / "NEW", dir / "DRIVERS/file1");
  // File names match in either case, so file1 stands in the way of FILE1. Opening the dangling
  // link to create a file would make NEW outside the disk.
  EXPECT_EQ(error_code_of([&] { disk.add_brand(normalized_name("acme")); }), 75);
  EXPECT_EQ(error_code_of([&] { disk.create_model_file("FILE1"); }), 75);
  EXPECT_EQ(dir.read("VICTIM"), "precious");
  EXPECT_FALSE(dir.exists("NEW"));
  EXPECT_EQ(read("BRAND.DAT"), fresh);  // no entry names a file that was not made

  // The directory itself replaced by a link, then by a pipe.
  dir.write("OUTSIDE.DAT", fresh);
  std::filesystem::rename(dir / "DRIVERS/BRAND.DAT", dir / "KEPT.DAT");
  std::filesystem::create_symlink(dir / "OUTSIDE.DAT", dir / "DRIVERS/BRAND.DAT");
  // Reading, adding, rewriting the header and starting afresh must all refuse the link, or
  // OUTSIDE.DAT would be read or changed in place of the directory.
  for (const auto& use : std::vector<std::function<void()>>{
           [&] { disk.read_brands(); }, [&] { disk.add_brand(normalized_name("acme")); },
           [&] { disk.write_directory_header(" 9", "9"); }, [&] { disk.initialise_directory(); }})
    EXPECT_EQ(error_code_of(use), 75);
  EXPECT_EQ(dir.read("OUTSIDE.DAT"), fresh);
  std::filesystem::remove(dir / "DRIVERS/BRAND.DAT");
  ASSERT_EQ(::mkfifo((dir / "DRIVERS/BRAND.DAT").c_str(), 0644), 0);
  EXPECT_EQ(error_code_of([&] { disk.read_brands(); }), 75);  // at once, not waiting for a writer
  EXPECT_EQ(error_code_of([&] { disk.add_brand(normalized_name("acme")); }), 75);

  // A model file that is a link to an endless device.
  std::filesystem::create_symlink("/dev/zero", dir / "DRIVERS/FILE2");
  // The device has no end, so a reader that went on to the end of the file would not come back.
  EXPECT_EQ(error_code_of([&] { ModelFile m(disk, "FILE2"); }), 75);
  EXPECT_EQ(error_code_of([&] { disk.append_model("FILE2", model("x", 1)); }), 75);
}

TEST_F(DriverDiskFiles, AHugeSparseModelFileIsReadOnlyAsFarAsItsCountReaches) {
  write("FILE1", encode_model_header(2) + encode_model(model("a", 20)) + encode_model(model("b", 30)));
  // Lengthens the file to 3 GiB without storing data; the new part reads as zeros. The count of 2
  // still says where the models end.
  ASSERT_EQ(::truncate((dir / "DRIVERS/FILE1").c_str(), 3LL << 30), 0);
  auto begin = std::chrono::steady_clock::now();
  ModelFile models(disk, "FILE1");
  ASSERT_EQ(models.count(), 2);
  EXPECT_EQ(models.value(2, Field::fs), 30.0f);
  EXPECT_EQ(TablePages::models(disk, "FILE1").names(2, 19), std::vector<std::string>{normalized_name("b")});
  EXPECT_EQ(disk.find_model("FILE1", normalized_name("b")), 2);
  // A count the file's size allows but no program could hold.
  std::string header = encode_model_header(0);
  header.replace(20, 4, mbf_bytes(1e30f));
  {
    // The inner block closes the record file before the readers below open it. Record 1 is the
    // header.
    RecordFile f(fs, "DRIVERS\\FILE1", model_record_length);
    f.write(1, header);
  }
  // Limiting the count to what the file holds still leaves about 3 GiB / 154 = 20.9 million
  // models, so the size alone does not stop it and the call ends with code 7.
  EXPECT_EQ(error_code_of([&] { ModelFile m(disk, "FILE1"); }), 7);
  EXPECT_EQ(error_code_of([&] { TablePages::models(disk, "FILE1"); }), 7);
  EXPECT_EQ(error_code_of([&] { disk.append_model("FILE1", model("c", 1)); }), 7);
  // The time limit fails the test if a call reads through the whole file instead of the records it
  // needs.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
}

// ---- Tables read a page at a time ------------------------------------------------

TEST_F(DriverDiskFiles, PagesGiveNothingPastTheCountTheFileHoldsNow) {
  disk.initialise_directory();
  for (const char* name : {"A", "B", "C"}) add_brand(name);
  // The table keeps the count it had when opened, 3, but fetches names from the file on each call.
  // What it shows ends at the smaller of the two counts.
  const TablePages brands = TablePages::brands(disk);
  ASSERT_EQ(brands.count(), 3);
  EXPECT_EQ(brands.names(1, 19), (std::vector<std::string>{fill("A", 20), fill("B", 20), fill("C", 20)}));
  // Another copy deletes A: C moves up and its old record stays after the new end.
  disk.delete_brand_entry(1);
  EXPECT_EQ(brands.names(1, 19), (std::vector<std::string>{fill("B", 20), fill("C", 20)}));
  EXPECT_EQ(brands.brand(2)->name(), "C");
  EXPECT_FALSE(brands.brand(3));
  // Brands added since the table was opened lie past its count.
  add_brand("D");
  add_brand("E");
  // The file now holds B, C, D and E. The table still ends at 3, so D is shown as its last name
  // and E is not.
  EXPECT_EQ(brands.names(2, 19), (std::vector<std::string>{fill("C", 20), fill("D", 20)}));
  EXPECT_FALSE(brands.brand(4));

  // FILE1 was made for brand A and is still there, because delete_brand_entry removes the entry
  // and not the model file.
  for (const char* number : {"a", "b", "c"}) disk.append_model("FILE1", model(number, 20));
  const TablePages models = TablePages::models(disk, "FILE1   ");  // blank-filled as stored
  ASSERT_EQ(models.count(), 3);
  disk.delete_model("FILE1", 3);
  EXPECT_EQ(models.names(2, 19), std::vector<std::string>{normalized_name("b")});
  EXPECT_EQ(models.model(2), model("b", 20));
  EXPECT_FALSE(models.model(3));
  // Positions start at 1, so 0 gives no record, just like a position past the end.
  EXPECT_FALSE(models.model(0));
}

// ---- Padding of a record cut short -------------------------------------------

TEST_F(DriverDiskFiles, ARecordCutShortReadsTheSameBeforeAndAfterAnAppend) {
  ModelRecord cut = model("cut", 44);
  cut.comments = fill("comment", comments_width);
  // The second record has 100 of its 154 bytes, enough to hold the word in the comments but not
  // all the blanks after it.
  write("FILE1", encode_model_header(2) + encode_model(model("a", 20)) + encode_model(cut).substr(0, 100));
  const ModelRecord before = ModelFile(disk, "FILE1").record(2);
  EXPECT_EQ(before.comments, fill("comment", comments_width));  // what the cut left, then blanks
  // The new model goes in as record 3, 54 bytes past the end of the file. The system would fill
  // that gap with zero bytes; the cut record has to be completed so that it reads as it did
  // before.
  EXPECT_EQ(disk.append_model("FILE1", model("new", 1)), Change::done);
  EXPECT_EQ(ModelFile(disk, "FILE1").record(2), before);
  EXPECT_EQ(disk.read_model_record("FILE1", 2), before);
  EXPECT_EQ(ModelFile(disk, "FILE1").record(3).model_number, normalized_name("new"));

  // The same for a brand entry cut inside its file name.
  write("BRAND.DAT", fill(" 1", 20) + fill("1", 12) + fill("ALPHA", 20) + "FI");
  const BrandEntry entry = disk.read_brands().at(0);
  EXPECT_EQ(entry.model_file_name, fill("FI", 12));
  // Entry 3 starts at byte 96 of a file that has 54. The rest of entry 1 and the whole of entry 2
  // must become blanks, and the header's count stays at 1.
  disk.write_brand_entry(3, "LATER", "FILE9");
  EXPECT_EQ(disk.read_brands().at(0).model_file_name, entry.model_file_name);
  EXPECT_EQ(read("BRAND.DAT").substr(64, 32), std::string(32, ' '));
}

// ---- Two copies at once ------------------------------------------------------

// Runs `work` in `copies` child processes at once, each with its own file
// system on the same folder; returns what each child's work returned.
std::vector<int> in_parallel(const std::filesystem::path& folder, int copies,
                             const std::function<int(DriverDisk&, int copy)>& work) {
  // The child opens its own FileSystem after the fork, so nothing but the folder is shared. What
  // the work returns becomes the exit status and must fit in 0 to 254, as 255 stands for an
  // exception.
  std::vector<pid_t> children;
  for (int c = 0; c < copies; ++c) {
    pid_t pid = ::fork();
    if (pid == 0) {
      int result = 255;
      try {
        FileSystem files(folder);
        DriverDisk d(files, "DRIVERS\\");
        result = work(d, c);
      } catch (...) {
      }
      ::_exit(result);
    }
    children.push_back(pid);
  }
  std::vector<int> results;
  // Waiting in the order of creation keeps result c with copy c. A child ended by a signal gives
  // -1.
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    results.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return results;
}

TEST_F(DriverDiskFiles, BrandsStoredTogetherLeaveNoModelFileWhenTheDirectoryCannotTakeThem) {
  disk.initialise_directory();
  add_brand("OLD");
  const std::string directory = read("BRAND.DAT");
  std::vector<BrandToAdd> brands(3);
  for (std::size_t i = 0; i < brands.size(); ++i) {
    brands[i].name = normalized_name("NEW " + std::to_string(i));
    brands[i].models.append(model("M" + std::to_string(i), 20));
  }
  // The new directory cannot take the old one's place, after the model
  // files took theirs.
  fs.set_fault_hook([](FileOp op, const std::filesystem::path& path) {
    // Only the step that puts the new directory in place fails; writing the model files and the
    // directory's bytes goes through.
    return op == FileOp::replace && path.filename() == "BRAND.DAT" ? EIO : 0;
  });
  {
    // The block ends the writer's life before the folder is listed, so what it had still to tidy
    // up is gone by then.
    NewFileWriter files(fs, disk.folder());
    brands[1].model_file = files.write(encode_model_file(brands[1].models));  // one written ahead
    EXPECT_EQ(error_code_of([&] { disk.store({}, brands, files); }), code::device_io_error);
  }
  fs.set_fault_hook(nullptr);
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir / "DRIVERS")) names.insert(e.path().filename());
  // Neither a model file of the failed store nor a temporary file may remain.
  EXPECT_EQ(names, (std::set<std::string>{"BRAND.DAT", "FILE1"}));
  EXPECT_EQ(read("BRAND.DAT"), directory);

  NewFileWriter files(fs, disk.folder());
  brands[1].model_file.reset();  // the first writer's
  // The same brands now go in. The failed attempt used up no numbers, so they get FILE2 to FILE4,
  // and the second of them, with model M1, is in FILE3.
  StoreOutcome out = disk.store({}, brands, files);
  EXPECT_EQ(out.brands_created, 3);
  EXPECT_TRUE(out.held.empty());
  EXPECT_EQ(disk.read_brand_entry(4).model_file_name, fill("FILE4", file_name_width));
  EXPECT_EQ(ModelFile(disk, "FILE3").record(1).model_number, normalized_name("M1"));
}

TEST_F(DriverDiskFiles, TwoCopiesAppendingToOneBrandKeepEveryModelOnce) {
  disk.create_model_file("FILE1");
  constexpr int numbers = 3000;
  // Both copies add the same numbers, one going up and the other down, and
  // report how many they were told they stored.
  std::vector<int> stored = in_parallel(dir.path(), 2, [](DriverDisk& d, int copy) {
    int done = 0;
    for (int i = 0; i < numbers; ++i) {
      // The copies start from opposite ends, so each adds numbers the other lacks until they
      // cross. From there on they meet numbers already stored, and append_model must answer
      // duplicate.
      int n = copy == 0 ? i : numbers - 1 - i;
      ModelRecord r;
      r.model_number = normalized_name("M" + std::to_string(n));
      // Fs is the number plus 1, which ties the two fields together: a record mixed from two
      // writers would fail the comparison further down.
      r.value(Field::fs) = static_cast<float>(n + 1);
      if (d.append_model("FILE1", r) == Change::done) ++done;
    }
    // The share is a rounded-down percentage: 1700 and 1300 stored give 56 and 43, together 99.
    // Hence the tolerance of 1 in the last check.
    return done * 100 / numbers;  // an exit status holds no more than 255
  });
  ModelFile models(disk, "FILE1");
  ASSERT_EQ(models.count(), numbers);
  EXPECT_EQ(read("FILE1").size(), static_cast<std::size_t>(numbers + 1) * 154);
  std::set<std::string> seen;
  for (long k = 1; k <= models.count(); ++k) {
    ModelRecord r = models.record(k);
    EXPECT_TRUE(seen.insert(r.model_number).second) << "stored twice: " << r.model_number;
    EXPECT_EQ(normalized_name("M" + std::to_string(static_cast<int>(r.value(Field::fs)) - 1)), r.model_number);
  }
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_GE(stored[0], 0);
  EXPECT_GE(stored[1], 0);
  EXPECT_NEAR(stored[0] + stored[1], 100, 1);  // every number stored by exactly one copy
}

TEST_F(DriverDiskFiles, TwoCopiesAddingBrandsGiveEachItsOwnFile) {
  disk.initialise_directory();
  constexpr int names = 150;
  in_parallel(dir.path(), 2, [](DriverDisk& d, int) {
    // Both copies add the same 150 names. Whichever comes second is told duplicate, so 150 brands
    // in the end means that none was lost and none stored twice.
    for (int i = 0; i < names; ++i) d.add_brand(normalized_name("B" + std::to_string(i)));
    return 0;
  });
  std::vector<BrandEntry> brands = disk.read_brands();
  ASSERT_EQ(brands.size(), static_cast<std::size_t>(names));
  std::set<std::string> seen_names, seen_files;
  for (const BrandEntry& b : brands) {
    EXPECT_TRUE(seen_names.insert(b.brand_name).second) << b.name();
    EXPECT_TRUE(seen_files.insert(b.file_name()).second) << b.file_name();
    // Each entry must lead to a model file that exists and is empty.
    EXPECT_EQ(disk.read_model_header(b.model_file_name), 0) << b.file_name();
  }
}

TEST_F(DriverDiskFiles, ChangesFindTheChosenEntryWhereAnotherCopyMovedIt) {
  disk.create_model_file("FILE1");
  for (const char* n : {"a", "b", "c"}) disk.append_model("FILE1", model(n, 1));
  // The user chose C as model 3; another copy then deleted A.
  disk.delete_model("FILE1", 1);
  // The position is just a hint and the number decides: c is now model 2, and that record is
  // changed although 3 was passed.
  EXPECT_EQ(disk.update_model("FILE1", 3, normalized_name("c"), model("c", 33)), Change::done);
  EXPECT_EQ(disk.read_model_header("FILE1"), 2);
  EXPECT_EQ(disk.read_model_record("FILE1", 1), model("b", 1));
  EXPECT_EQ(disk.read_model_record("FILE1", 2), model("c", 33));
  // Renumbering onto a number another model holds is refused.
  EXPECT_EQ(disk.update_model("FILE1", 2, normalized_name("c"), model("b", 9)), Change::duplicate);
  EXPECT_EQ(disk.append_model("FILE1", model("B", 9)), Change::duplicate);
  // The user chose B as model 1; another copy deleted it: nothing is written.
  disk.delete_model("FILE1", 1);
  // The bytes are kept to show that a change to a model that is gone leaves the file untouched,
  // rather than hitting c, which has moved to position 1.
  const std::string bytes = read("FILE1");
  EXPECT_EQ(disk.update_model("FILE1", 1, normalized_name("b"), model("b", 2)), Change::gone);
  EXPECT_EQ(disk.delete_model("FILE1", 1, normalized_name("b")), Change::gone);
  EXPECT_EQ(read("FILE1"), bytes);
  // Position 5 does not exist, but c is found by its number at position 1 and deleted.
  EXPECT_EQ(disk.delete_model("FILE1", 5, normalized_name("c")), Change::done);
  EXPECT_EQ(disk.read_model_header("FILE1"), 0);

  // Brands are found by their model file names.
  disk.initialise_directory();
  for (const char* n : {"alpha", "beta", "gamma"}) disk.add_brand(normalized_name(n));
  // Alpha goes, leaving beta with FILE2 and gamma with FILE3. A brand's file name stays the same
  // when its position shifts, so it can identify the brand.
  disk.delete_brand_entry(1);
  EXPECT_EQ(disk.rename_brand("FILE3", normalized_name("delta")), Change::done);
  EXPECT_EQ(disk.read_brand_entry(2).name(), "DELTA");
  EXPECT_EQ(disk.rename_brand("FILE3", normalized_name("beta")), Change::duplicate);
  EXPECT_EQ(disk.rename_brand("FILE1", normalized_name("omega")), Change::gone);
  EXPECT_EQ(disk.add_brand(normalized_name("Beta")).result, Change::duplicate);
  // Unlike delete_brand_entry, this removes the model file as well as the entry.
  EXPECT_EQ(disk.delete_brand("FILE2"), Change::done);
  EXPECT_FALSE(dir.exists("DRIVERS/FILE2"));
  EXPECT_EQ(disk.read_brands().at(0).name(), "DELTA");
  EXPECT_EQ(disk.delete_brand("FILE2"), Change::gone);
}

// ---- The search list ---------------------------------------------------------

TEST_F(DriverDiskFiles, AFailedSaveLeavesTheOldSearchListAndCriteria) {
  disk.initialise_directory();
  save_search_list(disk, {{normalized_name("old"), normalized_name("m1")}}, {"old criterion"});
  const std::string list = read("SORTLIST.DAT"), info = read("SORTLIST.INF");
  std::vector<SearchListEntry> many(500, {normalized_name("new"), normalized_name("m2")});
  for (const char* file : {"SORTLIST.DAT", "SORTLIST.INF"}) {
    // One of the two files cannot be written, as on a full disk. The old list and the old criteria
    // must both survive, even when just the criteria fail, so that a list is not left beside
    // criteria it was not made with.
    fs.set_fault_hook([file](FileOp op, const std::filesystem::path& path) {
      return op == FileOp::write && path.filename() == file ? ENOSPC : 0;
    });
    EXPECT_EQ(error_code_of([&] { save_search_list(disk, many, {"new criterion"}); }), 61) << file;
    EXPECT_EQ(read("SORTLIST.DAT"), list) << file;
    EXPECT_EQ(read("SORTLIST.INF"), info) << file;
  }
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir / "DRIVERS")) names.insert(e.path().filename());
  // The failed saves leave no half-written file behind in the folder.
  EXPECT_EQ(names, (std::set<std::string>{"BRAND.DAT", "SORTLIST.DAT", "SORTLIST.INF"}));
}

TEST_F(DriverDiskFiles, NamesTheListCannotHoldAreLeftOutAndTheRestReadBack) {
  // A quote would end a quoted name early, and a line break would split its line. Commas, leading
  // blanks and an empty name are harmless inside the quotes.
  for (auto [name, ok] : {std::pair{"12\" WOOFERS", false}, {"CR\rHERE", false}, {"LF\nHERE", false},
                          {"PLAIN, WITH COMMA", true}, {"  LEADING", true}, {"", true}})
    EXPECT_EQ(listable(fill(name, 20)), ok) << name;
  disk.initialise_directory();
  const std::vector<SearchListEntry> entries = {
      {normalized_name("ACME, INC."), normalized_name(" W8")},
      {normalized_name("12\" WOOFERS"), normalized_name("W12")},
      {normalized_name("ACME, INC."), normalized_name("10\"")},
      {normalized_name("ZETA"), normalized_name("T-25, MK II")},
  };
  // The second entry has a quote in its brand and the third in its model number; either is enough
  // to leave the entry out. The first and last remain, 2 * 47 = 94 bytes.
  save_search_list(disk, entries, {});
  std::vector<SearchListEntry> back = read_search_list(disk);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].brand_name, entries[0].brand_name);
  EXPECT_EQ(back[0].model_number, entries[0].model_number);
  EXPECT_EQ(back[1].brand_name, entries[3].brand_name);
  EXPECT_EQ(back[1].model_number, entries[3].model_number);
  EXPECT_EQ(read("SORTLIST.DAT").size(), 2u * 47);
}

}  // namespace
}  // namespace vela::driver_disk
