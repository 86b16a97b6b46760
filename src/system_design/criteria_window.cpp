// The window of the search criteria, shown by F10 at the search list.
#include <algorithm>
#include <cmath>

#include "console/error_screen.h"
#include "domain/driver_disk.h"
#include "platform/keys.h"
#include "system_design/driver_selection.h"
#include "system_design/selection_parts.h"

namespace vela::system_design {
namespace {

constexpr std::size_t most_criteria = 21;
constexpr std::size_t widest_criterion = 76;
constexpr int narrowest_window = 28;
constexpr std::string_view any_key_text = "Press ANY KEY to continue";

void wait_any_key(Session& s) {
  s.platform().discard_keys();
  while (s.platform().poll_key() == key::none) {
  }
}

void show_window(Session& s, const std::vector<std::string>& texts) {
  std::size_t widest = 0;
  for (const std::string& t : texts) widest = std::max(widest, t.size());
  const CriteriaWindow w = criteria_window(static_cast<int>(widest), static_cast<int>(texts.size()));
  GraphicsScreen& g = s.platform().graphics();
  const int left = w.x - 5, top = 17, right = w.x + w.width + 6, bottom = w.height + 23;
  const PixelBlock saved = g.get(left, top, right, bottom);
  g.filled_box(left, top, right, bottom, 0);
  g.box(w.x, 20, w.x + w.width, 20 + w.height);
  g.box(w.x - 5, 17, w.x + w.width + 5, 17 + w.height + 6);
  g.box(w.x + 1, 21, w.x + w.width - 1, 21 + w.height - 2);
  for (std::size_t j = 0; j < texts.size(); ++j)
    s.screen().write_at(4 + static_cast<int>(j), w.text_column, texts[j]);
  s.screen().write_at(4 + static_cast<int>(texts.size()), w.continue_column, any_key_text);
  wait_any_key(s);
  g.put(left, top, saved);
}

}  // namespace

CriteriaWindow criteria_window(int widest, int lines) {
  const int w = std::max(widest, narrowest_window);
  CriteriaWindow c{};
  c.width = w * 8 + 20;
  c.height = lines * 8 + 14;
  c.x = (graphics_width - c.width) / 2;
  const double column = c.x / 8.0 + 2;  // a fraction of .25 or .75, never a half
  c.text_column = static_cast<int>(std::lround(column));
  c.continue_column = static_cast<int>(std::lround(column + c.width / 16.0 - 14));
  return c;
}

std::vector<std::string> shown_criteria(std::vector<std::string> texts) {
  if (texts.size() > most_criteria) texts.resize(most_criteria);
  for (std::string& t : texts)
    if (t.size() > widest_criterion) t.resize(widest_criterion);
  return texts;
}

void show_search_criteria(Session& s) {
  // The answer of a failure question is typed with the editor: F10 rests
  // until the window is done.
  const bool key_on = s.hooks().search_list_key;
  s.hooks().search_list_key = false;
  for (;;) {
    try {
      driver_disk::DriverDisk disk = driver_data_disk(s);
      show_window(s, shown_criteria(driver_disk::read_search_criteria(disk)));
      break;
    } catch (const std::exception& e) {
      const RetryChoice c = ask_try_again(s, failure_code(e));
      // The question took the prompt line of the number question.
      write_number_prompt(s);
      if (c != RetryChoice::retry) break;
    }
  }
  s.hooks().search_list_key = key_on;
}

}  // namespace vela::system_design
