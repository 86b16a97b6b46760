#include "driver_files/search_run.h"

#include <algorithm>
#include <array>

#include "console/line_editor.h"
#include "console/screen_frame.h"
#include "domain/number_format.h"
#include "driver_files/screen_parts.h"
#include "driver_files/search_report.h"
#include "driver_files/working_state.h"
#include "platform/keys.h"

namespace vela::driver_files {

namespace {

constexpr int last_list_row = 19;
constexpr int prompt_row = 21;

constexpr std::array<std::string_view, 3> overflow_texts = {
    "            Search Aborted!           ",
    "   The 500 driver maximum quantity    ",
    "          has been exceeded.          ",
};

// A label and a count as a printed number at (row, col). A count too long
// for the row (100000 models searched or more) is moved left so that its
// digits end in column 80 rather than running on into the next row.
void write_total(Session& s, int row, int col, std::string_view label, long count) {
  std::string text = std::string(label) + printed_number(static_cast<double>(count));
  if (col + static_cast<int>(text.size()) - 1 > screen_cols) {
    text.pop_back();  // the blank after the number
    col = std::min(col, screen_cols + 1 - static_cast<int>(text.size()));
  }
  s.screen().write_at(row, col, text);
}

// The to-continue line at row 21 followed by `blanks`, then the wait; true
// for Escape.
bool continue_prompt(Session& s, int blanks) {
  s.screen().write_at(prompt_row, 1,
                      help_line_text(HelpLine::to_continue) + std::string(static_cast<std::size_t>(blanks), ' '));
  return wait_enter_escape(s);
}

// The pause after a full page of the screen listing; true for Escape.
bool page_pause(Session& s, const SearchLayout& layout) {
  bool escape = to_continue(s, prompt_row);
  blank(s, prompt_row, 1, 66);
  if (escape) return true;
  blank_rows(s, layout.first_row, last_list_row, 1, 79);
  s.screen().locate(layout.first_row, 1);
  return false;
}

void show_overflow_box(Session& s) {
  draw_box(s, 7, 11, 20, 59, BoxLines::double_line);
  for (std::size_t i = 0; i < overflow_texts.size(); ++i)
    s.screen().write_at(8 + static_cast<int>(i), 21, overflow_texts[i]);
}

enum class SaveAnswer { saved, declined, escape };

// The save step: the question, then the search list and its criteria.
SaveAnswer offer_save(Session& s, const std::vector<driver_disk::SearchListEntry>& list,
                      const std::vector<std::string>& criteria) {
  Answer answer = Answer::up;
  while (answer == Answer::up) {
    s.screen().write_at(prompt_row, 1, "Save Driver List to a file? (Y/N)     ");
    answer = ask_yes_no(s, prompt_row, 35, 3, true, 5);
  }
  if (answer == Answer::escape) return SaveAnswer::escape;
  if (answer == Answer::no) return SaveAnswer::declined;
  driver_disk::DriverDisk disk = data_disk(s);
  disk.require_directory();
  s.screen().write_at(prompt_row, 1, "Writing search list to disk...       ");
  driver_disk::save_search_list(disk, list, criteria);
  return SaveAnswer::saved;
}

}  // namespace

void output_lines(Session& s, Output out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (out == Output::printer) {
      s.platform().printer().print_line(line);
    } else {
      s.screen().write(line);
      s.screen().new_line();
    }
  }
}

SearchResult run_search(Session& s, Output out, const SearchLayout& layout, const ModelTest& test) {
  SearchResult result;
  driver_disk::DriverDisk disk = data_disk(s);
  disk.require_directory();
  std::vector<driver_disk::BrandEntry> brands = disk.read_brands();
  if (brands.empty()) {
    result.no_brands = true;
    show_empty_message(s, no_brands_text);
    return result;
  }
  Platform& platform = s.platform();
  s.screen().locate(layout.first_row, 1);
  platform.present();
  bool ended = false;
  for (const driver_disk::BrandEntry& brand : brands) {
    driver_disk::ModelFile models(disk, brand.model_file_name);
    const bool brand_listable = driver_disk::listable(brand.brand_name);
    for (long k = 1; k <= models.count() && !ended; ++k) {
      if (platform.check_key() == key::escape) {
        ended = true;
        break;
      }
      std::optional<std::string> line = test(models, k, brand);
      if (line && !(brand_listable && driver_disk::listable(models.stored_number(k)))) {
        line.reset();  // a match the search list could not hold
        ++result.skipped;
      }
      if (!layout.limit_after_each_model && result.list.size() >= search_list_limit) {
        result.overflow = ended = true;
        break;
      }
      bool paused_out = false;
      if (line) {
        ++result.found;
        output_lines(s, out, {*line});
        result.list.push_back({brand.brand_name, models.model_number(k)});
        if (out == Output::screen && result.found % layout.page_size == 0)
          paused_out = page_pause(s, layout);
      }
      ++result.searched;
      if (paused_out) ended = true;
      if (layout.limit_after_each_model && result.list.size() >= search_list_limit)
        result.overflow = ended = true;
    }
    platform.present();
    if (ended) break;
  }
  if (out == Output::printer)
    output_lines(s, out, report_totals(result.searched, result.found, result.skipped));
  return result;
}

bool finish_search(Session& s, const SearchResult& result, const std::vector<std::string>& criteria,
                   int blanks_after_save) {
  show_escape_text(s, menu_escape_text);
  write_total(s, 21, 53, "Total models searched:", result.searched);
  write_total(s, 22, 56, "Total models found:", result.found);
  if (result.skipped > 0) write_total(s, 22, 1, skipped_label, result.skipped);
  if (result.overflow) {
    show_overflow_box(s);
    return !continue_prompt(s, 6);
  }
  if (continue_prompt(s, 0)) return false;
  if (offer_save(s, result.list, criteria) == SaveAnswer::escape) return false;
  return !continue_prompt(s, blanks_after_save);
}

}  // namespace vela::driver_files
