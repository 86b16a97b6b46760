#include "cli/driver_csv.h"

#include <charconv>
#include <cmath>

#include "platform/cp437.h"

namespace vela::cli {

namespace dd = driver_disk;

namespace {

constexpr int brand_column = 0;
constexpr int model_column = 1;
constexpr int first_value_column = 2;
constexpr int comments_column = csv_columns - 1;

const std::array<std::string_view, csv_columns> header = {
    "brand", "model", "fs",  "qts", "qes",     "qms", "vas",    "sd",     "re",     "vd",
    "xmax",  "pe",    "le",  "ref_eff", "ebp", "note_1", "note_2", "note_3", "note_4", "comments"};

dd::Field field_at(int column) { return static_cast<dd::Field>(column - first_value_column); }

}  // namespace

const std::array<std::string_view, csv_columns>& csv_header() { return header; }

std::string_view field_column(dd::Field f) {
  return header[static_cast<std::size_t>(first_value_column + static_cast<int>(f))];
}

std::string csv_text(std::string_view stored) { return cp437::to_utf8(dd::trim_right(stored)); }

std::string value_text(float value) {
  if (value == 0) return {};
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

std::vector<std::string> model_row(std::string_view brand_name, const dd::ModelRecord& record) {
  std::vector<std::string> row;
  row.reserve(csv_columns);
  row.push_back(csv_text(brand_name));
  row.push_back(csv_text(record.model_number));
  for (float v : record.values) row.push_back(value_text(v));
  row.push_back(csv_text(record.comments));
  return row;
}

std::string read_csv_header(const std::vector<std::string>& fields, CsvLayout& layout) {
  layout.column_of.fill(-1);
  layout.width = static_cast<int>(fields.size());
  for (int i = 0; i < layout.width; ++i) {
    int known = -1;
    for (int c = 0; c < csv_columns; ++c)
      if (fields[static_cast<std::size_t>(i)] == header[static_cast<std::size_t>(c)]) known = c;
    if (known < 0) return "unknown column \"" + fields[static_cast<std::size_t>(i)] + "\" in the header";
    if (layout.column_of[static_cast<std::size_t>(known)] >= 0)
      return "column \"" + fields[static_cast<std::size_t>(i)] + "\" is named twice in the header";
    layout.column_of[static_cast<std::size_t>(known)] = i;
  }
  if (layout.column_of[brand_column] < 0 || layout.column_of[model_column] < 0)
    return "the header lacks the brand or the model column";
  return {};
}

std::string checked_text(std::string_view column, std::string_view utf8, std::size_t width, bool upper,
                         std::string& stored) {
  std::optional<std::string> text = cp437::from_utf8(utf8);
  if (!text) return std::string(column) + ": not UTF-8 text of characters the disk can hold";
  for (unsigned char c : *text)
    if (c < 0x20 || c == 0x7F) return std::string(column) + ": holds a control character";
  if (text->size() > width)
    return std::string(column) + ": longer than " + std::to_string(width) + " characters";
  stored = upper ? dd::normalized_name(*text) : dd::fill(*text, width);
  return {};
}

std::string checked_value(dd::Field f, std::string_view text, float& value) {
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

std::string read_csv_model(const CsvLayout& layout, const std::vector<std::string>& fields,
                           ImportedModel& model) {
  if (static_cast<int>(fields.size()) != layout.width)
    return std::to_string(fields.size()) + " fields where the header has " + std::to_string(layout.width);
  auto cell = [&](int column) -> std::string_view {
    int i = layout.column_of[static_cast<std::size_t>(column)];
    return i < 0 ? std::string_view() : std::string_view(fields[static_cast<std::size_t>(i)]);
  };
  model = ImportedModel{};
  if (std::string e = checked_text("brand", cell(brand_column), dd::name_width, true, model.brand_name); !e.empty())
    return e;
  if (std::string e = checked_text("model", cell(model_column), dd::name_width, true, model.record.model_number);
      !e.empty())
    return e;
  if (dd::trim_right(model.brand_name).empty()) return "brand: empty";
  if (dd::trim_right(model.record.model_number).empty()) return "model: empty";
  for (int c = first_value_column; c < comments_column; ++c)
    if (std::string e = checked_value(field_at(c), cell(c), model.record.value(field_at(c))); !e.empty()) return e;
  return checked_text("comments", cell(comments_column), dd::comments_width, false, model.record.comments);
}

}  // namespace vela::cli
