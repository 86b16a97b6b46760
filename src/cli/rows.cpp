#include "cli/rows.h"

#include <algorithm>
#include <ostream>

#include "cli/csv.h"

namespace vela::cli {

void print_rows(std::ostream& out, const TextRows& rows, bool table) {
  std::string text;
  if (!table) {
    for (const auto& r : rows) csv::append_row(text, r);
  } else if (!rows.empty()) {
    std::vector<std::size_t> width(rows.front().size(), 0);
    for (const auto& r : rows)
      for (std::size_t i = 0; i < r.size() && i < width.size(); ++i) width[i] = std::max(width[i], r[i].size());
    for (const auto& r : rows) {
      for (std::size_t i = 0; i < r.size() && i < width.size(); ++i) {
        if (i) text += "  ";
        text += std::string(width[i] - r[i].size(), ' ') + r[i];
      }
      text += '\n';
    }
  }
  out << text;
}

}  // namespace vela::cli
