#pragma once
// Comma-separated values as spreadsheets and scripts write them: a field
// holding a comma, a double quote, a line end or a blank at either end is
// enclosed in double quotes, with each quote inside doubled.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vela::cli::csv {

// One field as written.
std::string field(std::string_view text);
// The same, appended to `out`.
void append_field(std::string& out, std::string_view text);
// Fields joined with commas, ended by a line feed, appended to `out`.
void append_row(std::string& out, const std::vector<std::string>& fields);

// Reads rows one at a time from text. A quoted field may run over line
// ends; a row ends at LF or CR LF. Line numbers count from 1.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  // Reading from `start`, where a row begins on line `line`.
  Reader(std::string_view text, std::size_t start, int line) : text_(text), pos_(start), line_(line) {}
  // A row's fields view the text (or, for a quoted field, the row's own
  // copy), valid until the row is read into again. A damaged row (a quote
  // inside an unquoted field, text after a closing quote, a quote never
  // closed) gives an error text instead; reading goes on with the row after
  // it.
  struct Row {
    std::vector<std::string_view> fields;
    std::string error;  // empty for a good row
    int line = 0;       // where the row starts
    std::deque<std::string> quoted;
  };
  // False at the end of the text.
  bool next(Row& row);
  // Where the next row begins, and its line.
  std::size_t position() const { return pos_; }
  int line() const { return line_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// Every row of a text, as strings.
std::vector<std::vector<std::string>> rows_of(std::string_view text);

}  // namespace vela::cli::csv
