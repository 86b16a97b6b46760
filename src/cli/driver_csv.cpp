#include "cli/driver_csv.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <string_view>

#include "cli/csv.h"
#include "cli/imported_text.h"
#include "platform/cp437.h"

namespace vela::cli {

namespace dd = driver_disk;

namespace {

constexpr int brand_column = 0;
constexpr int model_column = 1;
constexpr int first_value_column = 2;
constexpr int first_note_column = first_value_column + static_cast<int>(dd::Field::note_1);
constexpr int comments_column = csv_columns - 1;

// The names of earlier exports, and the names with units of this one.
const std::array<std::string_view, csv_columns> plain_names = {
    "brand", "model", "fs",  "qts", "qes",     "qms", "vas",    "sd",     "re",     "vd",
    "xmax",  "pe",    "le",  "ref_eff", "ebp", "note_1", "note_2", "note_3", "note_4", "comments"};
const std::array<std::string_view, csv_columns> unit_names = {
    "brand",   "model", "fs_hz", "qts",   "qes",         "qms",    "vas_l",  "sd_m2",  "re_ohm", "vd_cm3",
    "xmax_mm", "pe_w",  "le_mh", "ref_eff_pct", "ebp_hz", "note_1", "note_2", "note_3", "note_4", "comments"};

dd::Field field_at(int column) { return static_cast<dd::Field>(column - first_value_column); }

int fixed_column_of(std::string_view name) {
  for (int c = 0; c < csv_columns; ++c)
    if (same_name(name, plain_names[static_cast<std::size_t>(c)]) ||
        same_name(name, unit_names[static_cast<std::size_t>(c)]))
      return c;
  return -1;
}

}  // namespace

CsvColumns::CsvColumns() {
  for (int c = 0; c < csv_columns; ++c) names_[static_cast<std::size_t>(c)] = unit_names[static_cast<std::size_t>(c)];
}

CsvColumns::CsvColumns(const dd::NoteDescriptions& notes) : CsvColumns() {
  for (int i = 0; i < dd::note_count; ++i) {
    std::string name(trimmed(cp437::to_utf8(notes[static_cast<std::size_t>(i)])));
    if (name.empty() || fixed_column_of(name) >= 0 || column_of(name) >= 0) continue;
    names_[static_cast<std::size_t>(first_note_column + i)] = name;
  }
}

int CsvColumns::column_of(std::string_view header_field) const {
  std::string_view name = trimmed(header_field);
  if (int c = fixed_column_of(name); c >= 0) return c;
  for (int i = 0; i < dd::note_count; ++i)
    if (same_name(name, names_[static_cast<std::size_t>(first_note_column + i)])) return first_note_column + i;
  return -1;
}

std::string_view field_column(dd::Field f) {
  return plain_names[static_cast<std::size_t>(first_value_column + static_cast<int>(f))];
}

std::string csv_text(std::string_view stored) { return cp437::to_utf8(dd::trim_right(stored)); }

namespace {

// A stored text as a field: printable ASCII as it is, anything else through
// the code page.
void append_text(std::string& out, std::string_view stored) {
  std::string_view text = stored.substr(0, stored.find_last_not_of(' ') + 1);
  bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  if (ascii)
    csv::append_field(out, text);
  else
    csv::append_field(out, cp437::to_utf8(text));
}

// The fewest decimals (up to 7) that read back as the value, for values
// from 0.0001 to below 10^7 (the usual ones, written faster than by
// to_chars), at p; nullptr for other values.
char* short_decimal(char* p, float value) {
  static constexpr double scales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
  const double v = value;
  const double magnitude = std::fabs(v);
  if (!(magnitude >= 1e-4 && magnitude < 1e7)) return nullptr;
  for (int places = 0; places < 8; ++places) {
    // Rounded to the nearest whole number (ties to even) by the addition
    // of 2^52, inline where a library call would cost more than the rest:
    // the product is below 10^14, far under 2^52.
    const double scaled = (magnitude * scales[places] + 0x1p52) - 0x1p52;
    if (scaled >= 1e15 || static_cast<float>(scaled / scales[places]) != static_cast<float>(magnitude)) continue;
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(scaled)).ptr;
    const int n = static_cast<int>(end - digits);
    if (v < 0) *p++ = '-';
    if (places == 0) return std::copy(digits, end, p);
    if (n > places) {
      p = std::copy(digits, end - places, p);
      *p++ = '.';
      return std::copy(end - places, end, p);
    }
    *p++ = '0';
    *p++ = '.';
    p = std::fill_n(p, places - n, '0');
    return std::copy(digits, end, p);
  }
  return nullptr;
}

// A value at p: nothing for 0, else its shortest text.
char* put_value(char* p, float value) {
  if (value == 0) return p;
  if (char* end = short_decimal(p, value)) return end;
  return std::to_chars(p, p + 32, value).ptr;
}

void append_value(std::string& out, float value) {
  char buffer[40];
  out.append(buffer, put_value(buffer, value));
}

}  // namespace

std::string value_text(float value) {
  std::string out;
  append_value(out, value);
  return out;
}

std::string csv_field(std::string_view stored) {
  std::string out;
  append_text(out, stored);
  return out;
}

namespace {

// Bytes a stored text of `width` takes as a field at most: three of UTF-8
// per character, each doubled when quoted, and the two quotes.
constexpr std::size_t field_room(std::size_t width) { return width * 6 + 2; }

// A stored text as a field at p: printable ASCII that needs no quotes as it
// is (the usual text, in one pass), anything else as append_text writes it.
char* put_text(char* p, std::string_view stored) {
  std::string_view text = stored.substr(0, stored.find_last_not_of(' ') + 1);
  bool plain = text.empty() || text.front() != ' ';
  for (std::size_t i = 0; i < text.size() && plain; ++i) {
    const char c = text[i];
    plain = c >= 0x20 && c < 0x7F && c != ',' && c != '"';
  }
  if (plain) return std::copy(text.begin(), text.end(), p);
  std::string field;
  append_text(field, text);
  return std::copy(field.begin(), field.end(), p);
}

}  // namespace

void append_model_row(std::string& out, std::string_view brand_field, std::string_view stored) {
  auto text_at = [&](std::size_t at, std::size_t width) {
    return at < stored.size() ? stored.substr(at, width) : std::string_view();
  };
  out += brand_field;
  // The rest of the row is put together here and handed on at once.
  char row[1 + field_room(dd::name_width) + dd::field_count * 40 + 1 + field_room(dd::comments_width) + 1];
  char* p = row;
  *p++ = ',';
  p = put_text(p, text_at(0, dd::name_width));
  for (int i = 0; i < dd::field_count; ++i) {
    *p++ = ',';
    std::size_t at = static_cast<std::size_t>(dd::field_offset(static_cast<dd::Field>(i)));
    p = put_value(p, dd::mbf_value(text_at(at, 4)));
  }
  *p++ = ',';
  p = put_text(p, text_at(static_cast<std::size_t>(dd::field_offset(dd::Field::note_4)) + 4, dd::comments_width));
  *p++ = '\n';
  out.append(row, p);
}

std::string read_csv_header(const std::vector<std::string_view>& fields, const CsvColumns& columns,
                            CsvLayout& layout) {
  layout.column_of.fill(-1);
  layout.width = static_cast<int>(fields.size());
  for (int i = 0; i < layout.width; ++i) {
    std::string_view name = fields[static_cast<std::size_t>(i)];
    if (i == 0 && name.starts_with("\xEF\xBB\xBF")) name.remove_prefix(3);  // a byte order mark
    int known = columns.column_of(name);
    if (known < 0) return "unknown column \"" + std::string(name) + "\" in the header";
    if (layout.column_of[static_cast<std::size_t>(known)] >= 0)
      return "column \"" + std::string(name) + "\" is named twice in the header";
    layout.column_of[static_cast<std::size_t>(known)] = i;
  }
  if (layout.column_of[model_column] < 0) return "the header lacks the model column";
  if (layout.column_of[brand_column] < 0 && layout.supplied_brand.empty())
    return "the header lacks the brand column (--brand NAME would import the file under that brand)";
  return {};
}

std::string read_model_names(std::string_view brand_column_name, std::string_view brand,
                             std::string_view model_column_name, std::string_view model_number,
                             ImportedModel& model) {
  if (std::string e = read_name(brand_column_name, brand, model.brand_name, model.long_brand); !e.empty()) return e;
  if (std::string e = read_name(model_column_name, model_number, model.record.model_number, model.long_model);
      !e.empty())
    return e;
  if (!model.long_model.empty())
    model.notes.push_back(std::string(model_column_name) + " " + cp437::to_utf8(model.long_model) + " cut to " +
                          std::to_string(dd::name_width) + " characters: " + csv_text(model.record.model_number));
  auto blank = [](const std::string& name) { return name.find_first_not_of(' ') == std::string::npos; };
  if (blank(model.brand_name)) return std::string(brand_column_name) + ": empty (--brand NAME supplies one)";
  if (blank(model.record.model_number)) return std::string(model_column_name) + ": empty";
  return {};
}

namespace {

// A plain decimal (digits, at most 7 of them after the point, no sign, no
// exponent, at most 15 in all) read as the nearest single. n / 10^k in double
// precision is within 2^-53 of the decimal, which lies at least 2^-48 away
// from any point halfway between two singles (or on it), so rounding that to
// single gives the nearest single, as from_chars does.
bool plain_decimal(std::string_view text, float& value) {
  static constexpr double scales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
  std::uint64_t n = 0;
  int digits = 0, places = -1;
  for (char c : text) {
    if (c == '.' && places < 0) {
      places = 0;
      continue;
    }
    if (c < '0' || c > '9' || ++digits > 15) return false;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
    if (places >= 0 && ++places > 7) return false;
  }
  if (digits == 0) return false;
  value = static_cast<float>(static_cast<double>(n) / scales[places < 0 ? 0 : places]);
  return true;
}

}  // namespace

std::string checked_value(dd::Field f, std::string_view text, float& value) {
  value = 0;
  if (text.empty()) return {};
  // The usual value: a plain number the record holds.
  if (plain_decimal(text, value) && dd::mbf_holds(value)) return {};
  if (dd::unit_letter(f) == 0 || std::isdigit(static_cast<unsigned char>(text.back()))) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size() && value >= 0 && dd::mbf_holds(value)) return {};
  }
  std::string column(field_column(f));
  value = 0;
  if (text.empty()) return {};
  if (std::optional<float> converted = dd::converted_value(f, text)) {
    std::string number(text.substr(0, text.size() - 1));
    float x = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), x);
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() || !(x > 0))
      return column + " " + std::string(text) + ": not a positive number before the unit letter";
    if (!(*converted > 0)) return column + " " + std::string(text) + ": rounds to 0 in the record's unit";
    value = *converted;
  } else {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range && end == text.data() + text.size())
      return column + " " + std::string(text) + ": too large or too small for the record";
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
      return column + " " + std::string(text) + ": not a number";
    if (value < 0) return column + " " + std::string(text) + ": negative";
  }
  if (!dd::mbf_holds(value)) return column + " " + std::string(text) + ": too large or too small for the record";
  return {};
}

std::string read_csv_model(const CsvLayout& layout, const std::vector<std::string_view>& fields,
                           ImportedModel& model) {
  if (static_cast<int>(fields.size()) != layout.width)
    return std::to_string(fields.size()) + " fields where the header has " + std::to_string(layout.width);
  auto cell = [&](int column) -> std::string_view {
    int i = layout.column_of[static_cast<std::size_t>(column)];
    return i < 0 ? std::string_view() : fields[static_cast<std::size_t>(i)];
  };
  model.record.values.fill(0);
  model.notes.clear();
  std::string_view brand = cell(brand_column);
  if (brand.find_first_not_of(' ') == std::string_view::npos && !layout.supplied_brand.empty())
    brand = layout.supplied_brand;
  if (std::string e = read_model_names("brand", brand, "model", cell(model_column), model); !e.empty()) return e;
  for (int c = first_value_column; c < comments_column; ++c)
    if (std::string e = checked_value(field_at(c), cell(c), model.record.value(field_at(c))); !e.empty()) return e;
  std::string note;
  read_comments("comments", cell(comments_column), model.record.comments, note);
  if (!note.empty()) model.notes.push_back(std::move(note));
  return {};
}

}  // namespace vela::cli
