#include "cli/csv.h"

namespace vela::cli::csv {

void append_field(std::string& out, std::string_view text) {
  bool quote = !text.empty() && (text.front() == ' ' || text.back() == ' ');
  for (std::size_t i = 0; i < text.size() && !quote; ++i) {
    char c = text[i];
    quote = c == ',' || c == '"' || c == '\n' || c == '\r';
  }
  if (!quote) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string field(std::string_view text) {
  std::string out;
  append_field(out, text);
  return out;
}

void append_row(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ',';
    append_field(out, fields[i]);
  }
  out += '\n';
}

bool Reader::next(Row& row) {
  if (pos_ >= text_.size()) return false;
  row.error.clear();
  row.quoted.clear();
  row.line = line_;
  std::size_t count = 0;
  auto at_line_end = [&] {
    return text_[pos_] == '\n' || (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n');
  };
  auto skip_line_end = [&] {
    pos_ += text_[pos_] == '\r' ? 2 : 1;
    ++line_;
  };
  auto skip_rest_of_row = [&] {
    while (pos_ < text_.size() && !at_line_end()) ++pos_;
    if (pos_ < text_.size()) skip_line_end();
  };
  auto damaged = [&](const char* why) {
    row.error = why;
    row.fields.resize(count);
    return true;
  };
  for (;;) {
    // One field starts at pos_.
    if (count == row.fields.size()) row.fields.emplace_back();
    if (pos_ < text_.size() && text_[pos_] == '"') {
      std::string& current = row.quoted.emplace_back();
      ++pos_;
      for (;;) {
        if (pos_ >= text_.size()) return damaged("a quoted field is never closed");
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
        skip_rest_of_row();
        return damaged("text after the closing quote of a field");
      }
      row.fields[count] = current;
    } else {
      std::size_t start = pos_;
      const char* p = text_.data() + pos_;
      const char* end = text_.data() + text_.size();
      while (p < end && *p != ',' && *p != '\n' && *p != '"' && !(*p == '\r' && p + 1 < end && p[1] == '\n')) ++p;
      pos_ = static_cast<std::size_t>(p - text_.data());
      if (p < end && *p == '"') {
        skip_rest_of_row();
        return damaged("a double quote inside a field that does not start with one");
      }
      row.fields[count] = text_.substr(start, pos_ - start);
    }
    ++count;
    if (pos_ >= text_.size()) break;
    if (text_[pos_] == ',') {
      ++pos_;
      continue;
    }
    skip_line_end();
    break;
  }
  row.fields.resize(count);
  return true;
}

std::vector<std::vector<std::string>> rows_of(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  Reader reader(text);
  Reader::Row row;
  while (reader.next(row)) rows.emplace_back(row.fields.begin(), row.fields.end());
  return rows;
}

}  // namespace vela::cli::csv
