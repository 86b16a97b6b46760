// Choosing the design's driver from the lists of the driver data disk or
// from the search list, in a window over the parameter panel.
#include "system_design/driver_selection.h"

#include <functional>
#include <optional>

#include "shared/configuration.h"
#include "shared/error_screen.h"
#include "shared/line_editor.h"
#include "shared/number_format.h"
#include "shared/numbered_pages.h"
#include "shared/screen_frame.h"
#include "system_design/graph_screen.h"
#include "system_design/selection_parts.h"

namespace vela::system_design {

using driver_disk::BrandEntry;
using driver_disk::DriverDisk;
using driver_disk::Field;
using driver_disk::ModelRecord;
using driver_disk::TablePages;

namespace {

constexpr int first_list_row = 3;
constexpr NumberField number_field{prompt_row, 68, 3};
constexpr std::string_view continue_prompt = "Press ENTER to continue.                           ";
constexpr std::string_view enter_read_data = "Enter/Read Data";

// The window over the panel: the area under it saved when it opens and put
// back when it closes, the list box inside its double frame.
class Window {
 public:
  Window(Session& s, const ListWindow& geometry) : s_(s), geometry_(geometry) {}

  void open() {
    GraphicsScreen& g = s_.platform().graphics();
    saved_ = g.get(0, 13, geometry_.saved_right, 171);
    clear_box();
    show_escape_text(s_, enter_read_data);
    const int across = geometry_.box_right + 1;
    g.move_pen(0, 15);
    g.draw("R" + std::to_string(across) + "D153L" + std::to_string(across));
    g.move_pen(0, 14);
    g.draw("R" + std::to_string(across + 1) + "D155L" + std::to_string(across + 1));
  }
  void clear_box() { s_.platform().graphics().filled_box(0, 16, geometry_.box_right, 167, 0); }
  void close() {
    if (saved_) s_.platform().graphics().put(0, 13, *saved_);
    saved_.reset();
  }

 private:
  Session& s_;
  ListWindow geometry_;
  std::optional<PixelBlock> saved_;
};

// A message in the list box, then Enter or Escape: the selection ends
// without a driver.
std::nullopt_t end_with_message(Session& s, std::string_view message) {
  s.screen().write_at(4, 1, message);
  write_prompt(s, continue_prompt);
  wait_enter_escape(s);
  return std::nullopt;
}

// Lists the entries from row 3, 19 to a box, each box read as it is shown,
// with the number question at each page end.
std::optional<long> list_entries(Session& s, Window& w, const ListEntries& entries,
                                 const std::function<void(int row, long k, const std::string& entry)>& write_line) {
  int row = first_list_row;
  auto show = [&](long k, const std::string& entry) { write_line(row++, k, entry); };
  auto page_end = [&](long k, bool last_page) {
    write_number_prompt(s);
    const PageAnswer a = ask_entry_number(s, number_field, k, last_page);
    if (a.end == PageEnd::next_page) {
      w.clear_box();
      row = first_list_row;
      s.screen().locate(first_list_row, 1);
    }
    return a;
  };
  return page_through(entries, show, page_end);
}

SelectedDriver driver_of(std::string brand_name, const ModelRecord& r) {
  const DesignRecord d{std::move(brand_name), r.model_number, r.value(Field::fs), r.value(Field::qts),
                       r.value(Field::qes), r.value(Field::vas), r.value(Field::vd), r.value(Field::pe)};
  return {d, d.vas == 0 || d.qts == 0 || d.fs == 0};
}

// A line of a list: its number at column 1, its text at `column`.
void write_numbered(Session& s, int row, long k, int column, const std::string& text) {
  s.screen().write_at(row, 1, number_text(static_cast<double>(k)));
  s.screen().write_at(row, column, text);
}

constexpr std::string_view brand_not_found = "    ********* BRAND FILE NOT FOUND *********";
constexpr std::string_view model_not_found = "    ********* MODEL FILE NOT FOUND *********";

std::optional<SelectedDriver> data_disk_lists(Session& s, Window& w) {
  DriverDisk disk = driver_data_disk(s);
  disk.require_directory();
  w.open();
  s.screen().write_at(1, 9, "Select Brand Name           ");
  const TablePages brands = TablePages::brands(disk);
  if (brands.count() == 0) return end_with_message(s, "***** NO BRANDS *****");
  const std::optional<long> n = list_entries(s, w, table_entries(brands), [&](int row, long k, const std::string& name) {
    write_numbered(s, row, k, 5, name);
  });
  if (!n) return std::nullopt;
  w.clear_box();
  // Another copy may have shortened the directory or the brand below the
  // entry chosen: then it is not found.
  const std::optional<BrandEntry> brand = brands.brand(*n);
  if (!brand) return end_with_message(s, brand_not_found);
  s.screen().write_at(1, 9, "Select Model Number         ");
  const TablePages models = TablePages::models(disk, brand->model_file_name);
  if (models.count() == 0) return end_with_message(s, "***** NO MODELS *****");
  const std::optional<long> m = list_entries(s, w, table_entries(models), [&](int row, long k, const std::string& number) {
    write_numbered(s, row, k, 6, number);
  });
  if (!m) return std::nullopt;
  const std::optional<ModelRecord> model = models.model(*m);
  if (!model) {
    w.clear_box();
    return end_with_message(s, model_not_found);
  }
  return driver_of(brand->brand_name, *model);
}

std::optional<SelectedDriver> search_list_lists(Session& s, Window& w) {
  DriverDisk disk = driver_data_disk(s);
  disk.require_directory();
  require_file(s.platform(), disk.full_name(driver_disk::search_list_file));
  w.open();
  s.screen().write_at(1, 9, "Select Driver (F10 for INFO)  ");
  const std::vector<driver_disk::SearchListEntry> entries = driver_disk::read_search_list(disk);
  if (entries.empty()) return end_with_message(s, "    ******** NO MODELS IN SORT FILE ********");
  // The list's lines: the brand's 20 characters, then the model's.
  std::vector<std::string> lines;
  lines.reserve(entries.size());
  for (const driver_disk::SearchListEntry& e : entries) lines.push_back(e.brand_name + e.model_number);
  const std::optional<long> n = list_entries(s, w, held_entries(lines), [&](int row, long k, const std::string& line) {
    write_numbered(s, row, k, 6, line.substr(0, driver_disk::name_width));
    s.screen().write_at(row, 28, line.substr(driver_disk::name_width));
  });
  if (!n) return std::nullopt;
  const driver_disk::SearchListEntry entry = entries[static_cast<std::size_t>(*n - 1)];
  const long brand_number = disk.find_brand(entry.brand_name);
  if (brand_number == 0) {
    w.clear_box();
    return end_with_message(s, brand_not_found);
  }
  const BrandEntry brand = disk.read_brand_entry(brand_number);
  const long m = disk.find_model(brand.model_file_name, entry.model_number);
  const std::optional<ModelRecord> model =
      m == 0 ? std::nullopt : TablePages::models(disk, brand.model_file_name).model(m);
  if (!model) {
    w.clear_box();
    return end_with_message(s, model_not_found);
  }
  SelectedDriver d = driver_of(entry.brand_name, *model);
  d.driver.model_number = entry.model_number;
  return d;
}

// The status line of the graph again, and the chosen driver on the panel.
void finish(Session& s, DesignValues& design, std::string_view area_name, bool search_list,
            const std::optional<SelectedDriver>& driver) {
  s.screen().write_at(1, 9, std::string(area_name) + (search_list ? "      " : ""));
  if (driver) {
    take_selected_driver(design, *driver);
    s.screen().write_at(4, 1, design.brand_name);
    s.screen().write_at(5, 1, design.model_number);
    const float values[] = {design.fs, design.qts, design.vas};
    for (int i = 0; i < 3; ++i) {
      s.screen().write_at(8 + i, 9, "         ");
      if (values[i] != 0) s.screen().write_at(8 + i, 9, number_text(values[i]));
    }
  }
  show_escape_text(s, select_graph_text);
}

using Lists = std::optional<SelectedDriver> (*)(Session&, Window&);

// One selection with its failure question: Y starts it again from the
// beginning, N ends it without a driver, Escape leads to graph selection.
SelectionEnd select(Session& s, DesignValues& design, std::string_view area_name, const ListWindow& geometry,
                    Lists lists, bool search_list) {
  for (;;) {
    s.hooks().readout_keys = false;
    design.missing_parameters = false;
    Window w(s, geometry);
    RetryChoice choice;
    try {
      const std::optional<SelectedDriver> driver = lists(s, w);
      w.close();
      finish(s, design, area_name, search_list, driver);
      return driver ? SelectionEnd::chosen : SelectionEnd::not_chosen;
    } catch (const std::exception& e) {
      w.close();
      // F10 rests while the answer is typed.
      const bool f10 = s.hooks().search_list_key;
      s.hooks().search_list_key = false;
      choice = ask_try_again(s, failure_code(e));
      s.hooks().search_list_key = f10;
    }
    if (choice == RetryChoice::retry) continue;
    finish(s, design, area_name, search_list, std::nullopt);
    return choice == RetryChoice::give_up ? SelectionEnd::not_chosen : SelectionEnd::graph_selection;
  }
}

// F10 shows the criteria while the search list is on the screen.
class SearchListKey {
 public:
  explicit SearchListKey(Session& s) : s_(s), before_(s.hooks().action) {
    s.hooks().action = [this](int) { show_search_criteria(s_); };
    s.hooks().search_list_key = true;
  }
  ~SearchListKey() {
    s_.hooks().search_list_key = false;
    s_.hooks().action = before_;
  }
  SearchListKey(const SearchListKey&) = delete;
  SearchListKey& operator=(const SearchListKey&) = delete;

 private:
  Session& s_;
  std::function<void(int)> before_;
};

}  // namespace

driver_disk::DriverDisk driver_data_disk(Session& s) {
  return DriverDisk(s.platform().files(), trim_location(s.config().driver_data_location));
}

void write_number_prompt(Session& s) {
  write_prompt(s, "Enter DATA number or press ENTER to continue.      ");
}

void take_selected_driver(DesignValues& design, const SelectedDriver& driver) {
  take_driver_record(design, driver.driver);
  design.missing_parameters = driver.missing_parameters;
  design.parameters_edited = false;
}

SelectionEnd select_from_data_disk(Session& s, DesignValues& design, std::string_view area_name) {
  return select(s, design, area_name, data_disk_window, data_disk_lists, false);
}

SelectionEnd select_from_search_list(Session& s, DesignValues& design, std::string_view area_name) {
  SearchListKey f10(s);
  return select(s, design, area_name, search_list_window, search_list_lists, true);
}

}  // namespace vela::system_design
