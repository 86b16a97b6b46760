#pragma once
// Rows of texts as the tool prints them: CSV, or an aligned table.
#include <iosfwd>
#include <string>
#include <vector>

namespace vela::cli {

using TextRows = std::vector<std::vector<std::string>>;

// CSV rows, or (table) columns right-aligned under their headings, two
// blanks apart.
void print_rows(std::ostream& out, const TextRows& rows, bool table);

}  // namespace vela::cli
