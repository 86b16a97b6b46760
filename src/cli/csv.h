#pragma once
// Comma-separated values as spreadsheets and scripts write them: a field
// holding a comma, a double quote, a line end or a blank at either end is
// enclosed in double quotes, with each quote inside doubled.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vela::cli::csv {

// One field as written.
std::string field(std::string_view text);
// Fields joined with commas, ended by a line feed, appended to `out`.
void append_row(std::string& out, const std::vector<std::string>& fields);

// Reads rows one at a time from text. A quoted field may run over line
// ends; a row ends at LF or CR LF. Line numbers count from 1.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  // The next row, or nothing at the end of the text. A damaged row (a quote
  // inside an unquoted field, text after a closing quote, a quote never
  // closed) gives an error text instead of the fields; reading goes on with
  // the row after it.
  struct Row {
    std::vector<std::string> fields;
    std::string error;  // empty for a good row
    int line = 0;       // where the row starts
  };
  std::optional<Row> next();

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace vela::cli::csv
