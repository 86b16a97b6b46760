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
using driver_disk::ModelFile;
using driver_disk::ModelRecord;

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

// Lists `count` entries from row 3, 19 to a box, with the number question
// at each page end.
std::optional<long> list_entries(Session& s, Window& w, long count,
                                 const std::function<void(int row, long k)>& write_line) {
  int row = first_list_row;
  auto show = [&](long k) { write_line(row++, k); };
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
  return page_through(count, show, page_end);
}

void write_entry_number(Session& s, int row, long k) {
  s.screen().write_at(row, 1, number_text(static_cast<double>(k)));
}

SelectedDriver driver_of(std::string brand_name, const ModelRecord& r) {
  const DesignRecord d{std::move(brand_name), r.model_number, r.value(Field::fs), r.value(Field::qts),
                       r.value(Field::qes), r.value(Field::vas), r.value(Field::vd), r.value(Field::pe)};
  return {d, d.vas == 0 || d.qts == 0 || d.fs == 0};
}

std::optional<SelectedDriver> data_disk_lists(Session& s, Window& w) {
  DriverDisk disk = driver_data_disk(s);
  disk.require_directory();
  w.open();
  s.screen().write_at(1, 9, "Select Brand Name           ");
  const std::vector<BrandEntry> brands = disk.read_brands();
  if (brands.empty()) return end_with_message(s, "***** NO BRANDS *****");
  const std::optional<long> n = list_entries(s, w, static_cast<long>(brands.size()), [&](int row, long k) {
    write_entry_number(s, row, k);
    s.screen().write_at(row, 5, brands[static_cast<std::size_t>(k - 1)].brand_name);
  });
  if (!n) return std::nullopt;
  w.clear_box();
  const BrandEntry brand = disk.read_brand_entry(*n);
  s.screen().write_at(1, 9, "Select Model Number         ");
  const ModelFile models(disk, brand.model_file_name);
  if (models.count() == 0) return end_with_message(s, "***** NO MODELS *****");
  const std::optional<long> m = list_entries(s, w, models.count(), [&](int row, long k) {
    write_entry_number(s, row, k);
    s.screen().write_at(row, 6, models.model_number(k));
  });
  if (!m) return std::nullopt;
  return driver_of(brand.brand_name, models.record(*m));
}

std::optional<SelectedDriver> search_list_lists(Session& s, Window& w) {
  DriverDisk disk = driver_data_disk(s);
  disk.require_directory();
  require_file(s.platform(), disk.full_name(driver_disk::search_list_file));
  w.open();
  s.screen().write_at(1, 9, "Select Driver (F10 for INFO)  ");
  std::vector<driver_disk::SearchListEntry> entries = driver_disk::read_search_list(disk);
  if (entries.empty()) return end_with_message(s, "    ******** NO MODELS IN SORT FILE ********");
  const std::optional<long> n = list_entries(s, w, static_cast<long>(entries.size()), [&](int row, long k) {
    const driver_disk::SearchListEntry& e = entries[static_cast<std::size_t>(k - 1)];
    write_entry_number(s, row, k);
    s.screen().write_at(row, 6, e.brand_name);
    s.screen().write_at(row, 28, e.model_number);
  });
  if (!n) return std::nullopt;
  const driver_disk::SearchListEntry entry = entries[static_cast<std::size_t>(*n - 1)];
  const long brand_number = disk.find_brand(entry.brand_name);
  if (brand_number == 0) {
    w.clear_box();
    return end_with_message(s, "    ********* BRAND FILE NOT FOUND *********");
  }
  const BrandEntry brand = disk.read_brand_entry(brand_number);
  const ModelFile models(disk, brand.model_file_name);
  long m = 0;
  for (long k = 1; k <= models.count() && m == 0; ++k)
    if (models.model_number(k) == entry.model_number) m = k;
  if (m == 0) {
    w.clear_box();
    return end_with_message(s, "    ********* MODEL FILE NOT FOUND *********");
  }
  SelectedDriver d = driver_of(entry.brand_name, models.record(m));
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
