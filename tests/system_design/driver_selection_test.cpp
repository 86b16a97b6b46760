// Choosing the design's driver from the driver data disk and the search
// list, typed headless on the graph screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/screen_frame.h"
#include "domain/driver_disk.h"
#include "platform/keys.h"
#include "support/program_dir.h"
#include "system_design/driver_selection.h"

namespace vela::system_design {
namespace {

using driver_disk::Field;
using driver_disk::ModelRecord;
using driver_disk::SearchListEntry;

// The 23 characters of the status line's left part, trailing blanks included. The tests pass it to
// the selection and expect it back from column 9 once a driver is chosen.
constexpr std::string_view area = "Vented/14 dB Graph     ";

// Reads one dot from a saved image. Even rows lie in the first 8192 bytes and odd rows in the
// second, 80 bytes a row, with the leftmost dot in the top bit. For (100, 101) that is byte 8192 +
// 50 * 80 + 12 = 12204, bit 7 - 4 = 3.
int pixel(const GraphicsImage& image, int x, int y) {
  const std::size_t byte = static_cast<std::size_t>((y % 2) * 8192 + (y / 2) * 80 + x / 8);
  return (image[byte] >> (7 - x % 8)) & 1;
}

// Builds a program directory with an empty driver disk, draws a graph screen and runs the
// selection against both. A test puts brands or a search list on the disk, queues keys on the
// platform and then calls from_data_disk or from_search_list; results are read from the design,
// the screen text and single dots. Each call begins a new selection, while the screen, the design
// and the disk carry over from one call to the next within a test.
class DriverSelection : public ::testing::Test {
 protected:
  DriverSelection() {
    // The folder has to exist before the directory is written into it, and the configured location
    // must name the folder that `disk` uses, or the selection would read somewhere other than
    // where the tests write.
    dir.make_folder("DRIVERS");
    disk.initialise_directory();
    s.config().driver_data_location = "DRIVERS\\";
    platform.select_graphics_mode();
    // Something of the graph screen under the window: the status line, the
    // panel texts, a curve crossing the window's area.
    draw_status_line(s, area, "Select Graph", StatusTag::plain);
    s.screen().write_at(4, 1, "Brand Unspecified   ");
    s.screen().write_at(8, 1, "Fs (Hz):");
    s.screen().write_at(8, 9, " 41");
    // The line below the status row and the panel border at X = 160. The list windows cover part
    // of the border, so it shows whether a window hides and later restores what lies under it.
    g().line(0, 12, 639, 12);
    g().line(160, 12, 160, 199);
    g().set_point(100, 100);  // under the list box
    g().set_point(300, 100);  // beside the window
  }

  GraphicsScreen& g() { return platform.graphics(); }
  std::string text(int row, int col, int length) const { return platform.text(row, col, length); }
  // The prompt line right of the panel border.
  std::string row23() const {
    // Reads columns 22 to 80. Trailing blanks and the cursor's underscore are dropped so that
    // tests can compare with the prompt alone.
    std::string t = platform.text(23, 22, 59);
    while (!t.empty() && (t.back() == ' ' || t.back() == '_')) t.pop_back();
    return t;
  }
  // Whether the screen above the prompt box is as in `image`.
  bool above_prompts_as(const GraphicsImage& image) {
    // The prompt box lies below these rows; its text changes with the questions asked, so it is
    // left out of the comparison.
    for (int y = 0; y < 172; ++y)
      for (int x = 0; x < graphics_width; ++x)
        if (g().point(x, y) != pixel(image, x, y)) {
          // Stops at the first differing dot, since a window left on the screen would otherwise
          // report thousands of them.
          ADD_FAILURE() << "pixel " << x << "," << y;
          return false;
        }
    return true;
  }

  // Brands on the disk, each with the models given (one each by default).
  void add_brand(std::string_view name, const std::vector<ModelRecord>& models = {model("M1", 30, 0.4f, 100)}) {
    // The new brand takes the entry after the last one and the file number after the last one
    // used, both read from the header; the first brand of a test therefore gets FILE1. The header
    // must be written back before the next call, or that call would reuse the same entry and file.
    const driver_disk::DirectoryHeader h = disk.read_directory_header();
    const std::string file = driver_disk::model_file_name_for(h.last_file_number + 1);
    disk.write_brand_entry(h.brand_count + 1, driver_disk::normalized_name(name), file);
    disk.write_directory_header(" " + std::to_string(h.brand_count + 1), std::to_string(h.last_file_number + 1));
    disk.create_model_file(file);
    for (const ModelRecord& m : models) disk.append_model(file, m);
  }
  // Takes the three values the tests vary; Qes, Vd and Pe are fixed and turn up again in the
  // checks of a chosen design. A `vas` of 0 makes the record one with a missing parameter.
  static ModelRecord model(std::string_view number, float fs, float qts, float vas) {
    ModelRecord r;
    r.model_number = driver_disk::normalized_name(number);
    r.value(Field::fs) = fs;
    r.value(Field::qts) = qts;
    r.value(Field::vas) = vas;
    r.value(Field::qes) = 0.45f;
    r.value(Field::vd) = 200;
    r.value(Field::pe) = 100;
    return r;
  }
  void save_search_list(const std::vector<SearchListEntry>& entries, const std::vector<std::string>& criteria) {
    driver_disk::save_search_list(disk, entries, criteria);
  }
  // Normalises both names just as add_brand and model do, so that an entry can match its record on
  // the disk.
  static SearchListEntry entry(std::string_view brand, std::string_view number) {
    return {driver_disk::normalized_name(brand), driver_disk::normalized_name(number)};
  }

  // The selection with the keys typed so far; nothing when they ran out
  // while it still waited (the screen then shows that moment).
  std::optional<SelectionEnd> from_data_disk() {
    // Running out of keys throws ScriptEnded out of the selection, which leaves the screen at the
    // last question. The next call does not resume there: it needs the keys from the first
    // question on.
    try {
      return select_from_data_disk(s, design, area);
    } catch (const ScriptEnded&) {
      return std::nullopt;
    }
  }
  std::optional<SelectionEnd> from_search_list() {
    try {
      return select_from_search_list(s, design, area);
    } catch (const ScriptEnded&) {
      return std::nullopt;
    }
  }

  // The order of these members matters: `fs` and `platform` take the path of `dir`, `disk` works
  // through `fs`, and `s` runs on `platform`. Each is built after what it uses and destroyed
  // before it.
  test::ProgramDir dir;
  FileSystem fs{dir.path()};
  // The tests' own way to the disk. It goes through a separate FileSystem, so its file operations
  // do not pass a fault hook set on platform.files().
  driver_disk::DriverDisk disk{fs, "DRIVERS\\"};
  HeadlessPlatform platform{dir.path()};
  Session s{platform, EditorVariant::hooked};
  DesignValues design;
};

// Names are blank-filled to 20 characters, so a comparison with this checks the padding too.
std::string name20(std::string_view name) { return driver_disk::normalized_name(name); }

// A list line as the window shows it: the number from column 1, the texts
// from their columns.
std::string listed(long k, std::initializer_list<std::pair<int, std::string_view>> texts) {
  // Each text is placed by first filling the line up to its column: entry 1 with a name at column
  // 5 becomes " 1", two blanks and 20 characters, 24 in all. A number reaching past that column
  // would be cut.
  std::string line = " " + std::to_string(k);
  for (auto [col, t] : texts) {
    line.resize(static_cast<std::size_t>(col - 1), ' ');
    line += name20(t);
  }
  return line;
}


// A page holds 19 entries, on rows 3 to 21, so 20 brands need a second page with a single entry on
// it.
TEST_F(DriverSelection, TwentyBrandsPageAndAnyListedNumberIsChosen) {
  for (int k = 1; k <= 20; ++k) add_brand("BRAND " + std::to_string(k));
  EXPECT_FALSE(from_data_disk());
  EXPECT_EQ(text(1, 9, 28), "Select Brand Name           ");
  EXPECT_EQ(text(3, 1, 24), listed(1, {{5, "BRAND 1"}}));
  EXPECT_EQ(text(21, 1, 24), listed(19, {{5, "BRAND 19"}}));
  EXPECT_EQ(row23(), "Enter DATA number or press ENTER to continue.");

  // Enter: entry 20 alone; Enter again stays (the last entry is listed).
  platform.type("\r\r");
  EXPECT_FALSE(from_data_disk());
  EXPECT_EQ(text(3, 1, 24), listed(20, {{5, "BRAND 20"}}));
  // Entry 2 stood here on the first page; a page has to clear the rows it does not fill.
  EXPECT_EQ(text(4, 1, 24), std::string(24, ' '));

  // 0, 21 and a text without digits are refused; 5 from the first page is taken.
  platform.type("\r\r0\r21\rabc\r2.5\r5\r");
  EXPECT_FALSE(from_data_disk());
  EXPECT_EQ(text(1, 9, 28), "Select Model Number         ");
  EXPECT_EQ(text(3, 1, 25), listed(1, {{6, "M1"}}));
  // The whole script is typed again because the call starts at the brand list; only the model
  // number is new.
  platform.type("\r\r0\r21\rabc\r2.5\r5\r1\r");
  ASSERT_EQ(from_data_disk(), SelectionEnd::chosen);
  // This also proves that 2.5 was refused. Taken as 2, it would have opened BRAND 2, where 5 names
  // no model and the final 1 would have chosen that brand's M1.
  EXPECT_EQ(design.brand_name, name20("BRAND 5"));
  EXPECT_EQ(design.model_number, name20("M1"));
}

TEST_F(DriverSelection, EntryHundredKeepsItsNameOnTheRow) {
  for (int k = 1; k <= 100; ++k) add_brand("B" + std::to_string(k));
  // Five pages of 19 end at entry 95, so the sixth starts with 96 and has entry 100 on its fifth
  // line, row 7.
  platform.type("\r\r\r\r\r");
  EXPECT_FALSE(from_data_disk());
  // The number with its leading blank fills columns 1 to 4, and the name follows at column 5
  // without a gap.
  EXPECT_EQ(text(7, 1, 8), " 100B100");
  EXPECT_EQ(text(3, 1, 7), " 96 B96");
}

TEST_F(DriverSelection, ChosenDriverSetsTheDesignAndThePanel) {
  add_brand("ACME", {model("W8", 30, 0.4f, 100), model("W10", 25.5f, 0.35f, 150)});
  // Both flags start out set, so the checks below see the selection clear them instead of finding
  // their defaults.
  design.parameters_edited = true;
  design.missing_parameters = true;
  platform.type("1\r2\r");
  ASSERT_EQ(from_data_disk(), SelectionEnd::chosen);
  EXPECT_EQ(design.brand_name, name20("ACME"));
  EXPECT_EQ(design.model_number, name20("W10"));
  EXPECT_EQ(design.fs, 25.5f);
  EXPECT_EQ(design.qts, 0.35f);
  EXPECT_EQ(design.vas, 150);
  EXPECT_EQ(design.qes, 0.45f);
  EXPECT_EQ(design.vd, 200);
  EXPECT_EQ(design.pe, 100);
  EXPECT_FALSE(design.parameters_edited);
  EXPECT_FALSE(design.missing_parameters);
  EXPECT_EQ(text(4, 1, 20), name20("ACME"));
  EXPECT_EQ(text(5, 1, 20), name20("W10"));
  // Panel numbers have a leading blank and no zero before the point; checking nine columns shows
  // that the rest of the field is blank.
  EXPECT_EQ(text(8, 9, 9), " 25.5    ");
  EXPECT_EQ(text(9, 9, 9), " .35     ");
  EXPECT_EQ(text(10, 9, 9), " 150     ");
  EXPECT_EQ(text(1, 9, 23), area);
  EXPECT_EQ(text(1, 61, 20), "ESCAPE: Select Graph");
  // the window is gone: what was under it is back
  EXPECT_EQ(g().point(100, 100), 1);
  EXPECT_EQ(g().point(160, 150), 1);
  EXPECT_EQ(g().point(0, 15), 0);
}

TEST_F(DriverSelection, EscapePutsTheScreenBackExactly) {
  add_brand("ACME");
  const GraphicsImage before = g().image();
  platform.key(key::escape);
  EXPECT_EQ(from_data_disk(), SelectionEnd::not_chosen);
  EXPECT_TRUE(above_prompts_as(before));

  // the same from the model list of the search list
  save_search_list({entry("ACME", "M1")}, {"Fs from  20 to  40 Hz"});
  // `before` still serves here, because the first selection has already had to restore the same
  // screen.
  platform.key(key::escape);
  EXPECT_EQ(from_search_list(), SelectionEnd::not_chosen);
  EXPECT_TRUE(above_prompts_as(before));
}

TEST_F(DriverSelection, WindowFrames) {
  add_brand("ACME");
  EXPECT_FALSE(from_data_disk());
  // two frames open to the left, the list box cleared inside them
  for (auto [x, y] : {std::pair{0, 15}, {208, 15}, {208, 168}, {0, 168}, {0, 14}, {209, 14}, {209, 169}, {0, 169}})
    EXPECT_EQ(g().point(x, y), 1) << x << "," << y;
  EXPECT_EQ(g().point(160, 100), 0);  // the box covers the panel border
  EXPECT_EQ(g().point(100, 100), 0);
  EXPECT_EQ(g().point(160, 180), 1);  // below the window it stays
  EXPECT_EQ(g().point(300, 100), 1);
  // The text ends at the right edge: 23 characters from column 58 reach column 80, as the 20 of
  // "ESCAPE: Select Graph" do from column 61.
  EXPECT_EQ(text(1, 58, 23), "ESCAPE: Enter/Read Data");

  save_search_list({entry("ACME", "M1")}, {});
  EXPECT_FALSE(from_search_list());
  // This list shows brand and model side by side, so its window reaches X = 389 instead of 209 and
  // covers the dot at X = 300 as well.
  EXPECT_EQ(g().point(388, 15), 1);
  EXPECT_EQ(g().point(389, 169), 1);
  EXPECT_EQ(g().point(300, 100), 0);
  EXPECT_EQ(text(3, 1, 47), listed(1, {{6, "ACME"}, {28, "M1"}}));
}

TEST_F(DriverSelection, ModelWithoutVasIsChosenWithMissingParameters) {
  add_brand("ACME", {model("W8", 30, 0.4f, 0)});
  save_search_list({entry("ACME", "W8")}, {});
  for (bool search : {false, true}) {
    // The data disk asks for a brand and then a model, while the search list takes a single
    // number. In the second round the last "1" stays unread, which does not matter because no
    // selection follows.
    platform.type("1\r1\r");
    design = DesignValues{};
    // An old value that must not survive: the missing Vas has to replace it with 0 and leave the
    // panel field blank.
    design.vas = 77;
    ASSERT_EQ(search ? from_search_list() : from_data_disk(), SelectionEnd::chosen) << search;
    EXPECT_TRUE(design.missing_parameters);
    EXPECT_EQ(design.vas, 0);
    EXPECT_EQ(text(8, 9, 9), " 30      ");
    EXPECT_EQ(text(10, 9, 9), "         ");
  }
}

TEST_F(DriverSelection, EmptyListsEndWithTheirMessages) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    bool search_list;
    const char* keys;  // up to the message
    const char* message;
  };
  // In the last two cases the list names a brand or model the disk does not have, since add_brand
  // gives ACME only M1. Their message therefore comes after the entry's number is typed, not in
  // place of the list.
  const Case cases[] = {
      {"no brands", [] {}, false, "", "***** NO BRANDS *****"},
      {"no models", [this] { add_brand("ACME", {}); }, false, "1\r", "***** NO MODELS *****"},
      {"empty search list", [this] { dir.write("DRIVERS/SORTLIST.DAT", ""); }, true, "",
       "    ******** NO MODELS IN SORT FILE ********"},
      {"short search list", [this] { dir.write("DRIVERS/SORTLIST.DAT", "\"ACME\",\"M1\"\r\n"); }, true, "",
       "    ******** NO MODELS IN SORT FILE ********"},
      {"deleted brand", [this] { add_brand("ACME"); save_search_list({entry("GONE", "M1")}, {}); }, true, "1\r",
       "    ********* BRAND FILE NOT FOUND *********"},
      {"deleted model", [this] { add_brand("ACME"); save_search_list({entry("ACME", "M2")}, {}); }, true, "1\r",
       "    ********* MODEL FILE NOT FOUND *********"},
  };
  for (const Case& c : cases) {
    disk.initialise_directory();
    c.prepare();
    auto run = [&] { return c.search_list ? from_search_list() : from_data_disk(); };
    // Each case runs twice. The keys alone stop at the message so that it can be read; the same
    // keys with Enter added then show that the selection ends without a driver.
    platform.type(c.keys);
    EXPECT_FALSE(run()) << c.name;
    EXPECT_EQ(text(4, 1, 45).substr(0, std::string_view(c.message).size()), c.message) << c.name;
    EXPECT_EQ(row23(), "Press ENTER to continue.") << c.name;
    design.fs = 41;
    platform.type(c.keys).type("\r");
    EXPECT_EQ(run(), SelectionEnd::not_chosen) << c.name;
    EXPECT_EQ(design.fs, 41) << c.name;
  }
}

TEST_F(DriverSelection, AModelAnotherCopyRemovedAfterTheListIsNotFound) {
  add_brand("ACME", {model("W8", 30, 0.4f, 100), model("W10", 25, 0.35f, 150), model("W12", 20, 0.3f, 200)});
  // W12 goes while its number is typed; its record stays in the file after the new end.
  bool deleted = false;
  // The hook sees the files the selection opens and waits until W12 stands on row 5, the third
  // model's row. The list is read before that, so it is the later open, for the typed number, that
  // sets off the deletion.
  platform.files().set_fault_hook([&](FileOp op, const std::filesystem::path& path) {
    if (!deleted && op == FileOp::open && path.filename() == "FILE1" && text(5, 6, 3) == "W12") {
      // Limits the deletion to one, so further opens of FILE1 leave the other two models alone.
      deleted = true;
      disk.delete_model("FILE1", 3);
    }
    return 0;
  });
  design.fs = 41;
  platform.type("1\r3\r");
  EXPECT_FALSE(from_data_disk());
  EXPECT_TRUE(deleted);
  EXPECT_EQ(text(4, 1, 44), "    ********* MODEL FILE NOT FOUND *********");
  EXPECT_EQ(row23(), "Press ENTER to continue.");
  EXPECT_EQ(design.fs, 41);
}

TEST_F(DriverSelection, FailuresAskToTryAgain) {
  std::filesystem::remove(dir / "DRIVERS/BRAND.DAT");
  const GraphicsImage before = g().image();
  EXPECT_FALSE(from_data_disk());
  EXPECT_EQ(row23(), "File not found.  Try Again? (Y/N)");
  // N ends the selection with not_chosen, while Escape at the question gives the caller
  // graph_selection. The second call fails too, because no search list has been saved.
  platform.type("n\r");
  EXPECT_EQ(from_data_disk(), SelectionEnd::not_chosen);
  platform.key(key::escape);
  EXPECT_EQ(from_search_list(), SelectionEnd::graph_selection);
  // Y starts again from the beginning: the same question once more
  platform.type("y\r");
  EXPECT_FALSE(from_data_disk());
  EXPECT_EQ(row23(), "File not found.  Try Again? (Y/N)");
  // no window was left behind
  EXPECT_TRUE(above_prompts_as(before));
}

TEST_F(DriverSelection, MissingSearchListAndRefusedModelFileName) {
  add_brand("ACME");
  EXPECT_FALSE(from_search_list());
  EXPECT_EQ(row23(), "File not found.  Try Again? (Y/N)");

  // a model file name that is not FILE and digits is refused, nothing opened
  disk.write_brand_entry(1, name20("ACME"), "..\\VELA-DA3");
  platform.type("1\r");
  EXPECT_FALSE(from_data_disk());
  EXPECT_EQ(row23(), "Bad file name.  Try Again? (Y/N)");
}

TEST_F(DriverSelection, FiveHundredAndThreeEntriesAndThreeDigits) {
  // A search saves at most 500 entries; the list holds 503.
  add_brand("ACME", {model("W8", 30, 0.4f, 100), model("W10", 25, 0.35f, 150)});
  std::vector<SearchListEntry> entries(502, entry("ACME", "W8"));
  entries.push_back(entry("ACME", "W10"));
  save_search_list(entries, {});
  // 26 pages hold 26 * 19 = 494 entries, so these keys bring up the last page, 495 to 503.
  for (int page = 0; page < 26; ++page) platform.type("\r");
  // Only entry 503 is W10. If the field took two digits, 50 would choose a W8 instead.
  platform.type("503\r");
  ASSERT_EQ(from_search_list(), SelectionEnd::chosen);
  EXPECT_EQ(design.model_number, name20("W10"));
  EXPECT_EQ(text(1, 9, 29), std::string(area) + "      ");
}

TEST(CriteriaWindow, Geometry) {
  struct Case {
    int widest, lines, width, height, x, text_column;
  };
  // The cases fit a width of 8 dots a character plus 20, for at least 28 characters, and a height
  // of 8 a line plus 14, centred on 640 dots. For 35 characters and 4 lines: 35 * 8 + 20 = 300, 4
  // * 8 + 14 = 46 and X = (640 - 300) / 2 = 170.
  for (const Case c : {Case{0, 4, 244, 46, 198, 27}, {27, 1, 244, 22, 198, 27}, {35, 4, 300, 46, 170, 23},
                       {76, 21, 628, 182, 6, 3}}) {
    const CriteriaWindow w = criteria_window(c.widest, c.lines);
    EXPECT_EQ(w.width, c.width) << c.widest;
    EXPECT_EQ(w.height, c.height) << c.widest;
    EXPECT_EQ(w.x, c.x) << c.widest;
    EXPECT_EQ(w.text_column, c.text_column) << c.widest;
    EXPECT_EQ(w.continue_column, 28) << c.widest;
  }
  // Longer input is cut to 21 lines of 76 characters. That width gives 628 dots from X = 6, which
  // leaves just enough room for an outer frame five dots further out, at 1 and 639.
  const std::vector<std::string> many(30, std::string(90, 'x'));
  const std::vector<std::string> shown = shown_criteria(many);
  EXPECT_EQ(shown.size(), 21u);
  EXPECT_EQ(shown[0].size(), 76u);
}

TEST_F(DriverSelection, F10ShowsTheCriteriaAndPutsTheScreenBack) {
  add_brand("ACME");
  save_search_list({entry("ACME", "M1")}, {"Fs from  20 to  40 Hz", "A criterion of thirty-five chars..."});
  // Kept because a run that ends for want of keys leaves its windows on the screen; it is loaded
  // again below so that the next run starts from a clear graph.
  const GraphicsImage initial = g().image();
  EXPECT_FALSE(from_search_list());
  const GraphicsImage listed = g().image();

  platform.key(key::f10);
  EXPECT_FALSE(from_search_list());
  // 35 characters: 300 pixels wide at X = 170, texts from column 23
  EXPECT_EQ(text(4, 23, 21), "Fs from  20 to  40 Hz");
  EXPECT_EQ(text(5, 23, 35), "A criterion of thirty-five chars...");
  EXPECT_EQ(text(6, 28, 25), "Press ANY KEY to continue");
  // Two lines give a height of 30, so the inner frame runs from (170, 20) to (470, 50) and the
  // outer one from (165, 17) to (475, 53).
  const int x = 170, w = 300, h = 2 * 8 + 14;
  for (auto [px, py] : {std::pair{x, 20}, {x + w, 20 + h}, {x - 5, 17}, {x + w + 5, 17 + h + 6}, {x + 1, 21},
                        {x + w - 1, 21 + h - 2}})
    EXPECT_EQ(g().point(px, py), 1) << px << "," << py;
  EXPECT_EQ(g().point(x + w + 6, 30), 0);

  // any key puts the screen back; the number question goes on
  g().load_image(initial);
  platform.key(key::f10).type("q");
  EXPECT_FALSE(from_search_list());
  // Covers the outer frame's whole rectangle and one column to its right, compared with the list
  // as it stood before F10.
  for (int py = 17; py <= h + 23; ++py)
    for (int px = x - 5; px <= x + w + 6; ++px) ASSERT_EQ(g().point(px, py), pixel(listed, px, py)) << px << "," << py;
  platform.key(key::f10).type("q").type("1\r");
  EXPECT_EQ(from_search_list(), SelectionEnd::chosen);
}

TEST_F(DriverSelection, F10WithEmptyCriteriaAsksToTryAgain) {
  add_brand("ACME");
  save_search_list({entry("ACME", "M1")}, {});
  // The list itself opens without criteria; they are missed only when F10 asks for them, so the
  // failure comes at this key.
  platform.key(key::f10);
  EXPECT_FALSE(from_search_list());
  EXPECT_EQ(row23(), "Input past end.  Try Again? (Y/N)");
  // N: no window, the number question goes on
  platform.key(key::f10).type("n\r");
  EXPECT_FALSE(from_search_list());
  EXPECT_EQ(text(23, 22, 45), "Enter DATA number or press ENTER to continue.");
  platform.key(key::f10).type("n\r1\r");
  EXPECT_EQ(from_search_list(), SelectionEnd::chosen);
  // F10 only works at the search list
  EXPECT_FALSE(s.hooks().search_list_key);
}

}  // namespace
}  // namespace vela::system_design
