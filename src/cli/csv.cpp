#include "cli/csv.h"

namespace vela::cli::csv {

std::string field(std::string_view text) {
  bool quote = !text.empty() && (text.front() == ' ' || text.back() == ' ');
  for (char c : text)
    if (c == ',' || c == '"' || c == '\n' || c == '\r') quote = true;
  if (!quote) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

void append_row(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ',';
    out += field(fields[i]);
  }
  out += '\n';
}

std::optional<Reader::Row> Reader::next() {
  if (pos_ >= text_.size()) return std::nullopt;
  Row row;
  row.line = line_;
  std::string current;
  auto at_line_end = [&] { return text_[pos_] == '\n' || (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n'); };
  auto skip_line_end = [&] {
    pos_ += text_[pos_] == '\r' ? 2 : 1;
    ++line_;
  };
  auto skip_rest_of_row = [&] {
    while (pos_ < text_.size() && !at_line_end()) ++pos_;
    if (pos_ < text_.size()) skip_line_end();
  };
  for (;;) {
    // One field starts at pos_.
    current.clear();
    if (pos_ < text_.size() && text_[pos_] == '"') {
      ++pos_;
      for (;;) {
        if (pos_ >= text_.size()) {
          row.error = "a quoted field is never closed";
          return row;
        }
        char c = text_[pos_++];
        if (c == '"') {
          if (pos_ < text_.size() && text_[pos_] == '"') {
            current += '"';
            ++pos_;
            continue;
          }
          break;
        }
        if (c == '\n') ++line_;
        current += c;
      }
      if (pos_ < text_.size() && text_[pos_] != ',' && !at_line_end()) {
        row.error = "text after the closing quote of a field";
        skip_rest_of_row();
        return row;
      }
    } else {
      while (pos_ < text_.size() && text_[pos_] != ',' && !at_line_end()) {
        if (text_[pos_] == '"') {
          row.error = "a double quote inside a field that does not start with one";
          skip_rest_of_row();
          return row;
        }
        current += text_[pos_++];
      }
    }
    row.fields.push_back(current);
    if (pos_ >= text_.size()) return row;
    if (text_[pos_] == ',') {
      ++pos_;
      continue;
    }
    skip_line_end();
    return row;
  }
}

}  // namespace vela::cli::csv
