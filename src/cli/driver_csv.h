#pragma once
// Model records as CSV rows: the brand, then every field of the record in
// record order. Texts are UTF-8 in the CSV and code page 437 on the disk;
// trailing blanks are not written; a missing value (0) is an empty field.
// Numbers are written in the shortest form that reads back as the same
// single-precision value, so a row read back gives the record's bytes.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "shared/driver_disk/driver_disk.h"

namespace vela::cli {

// brand, model, fs, qts, qes, qms, vas, sd, re, vd, xmax, pe, le, ref_eff,
// ebp, note_1 ... note_4, comments.
inline constexpr int csv_columns = 3 + driver_disk::field_count;
const std::array<std::string_view, csv_columns>& csv_header();

// Appends the CSV row of one model to `out`: the brand's field as written
// (csv_field of its name), then the fields of the record's stored bytes
// (bytes a record cut short lacks read as blanks and zeros).
void append_model_row(std::string& out, std::string_view brand_field, std::string_view stored_record);
// A stored text as a CSV field: trimmed, in UTF-8, quoted where needed.
std::string csv_field(std::string_view stored);
// A stored text as written: trailing blanks removed, in UTF-8.
std::string csv_text(std::string_view stored);
// A number as written: empty for 0, else the shortest decimal text.
std::string value_text(float value);

// A model read from an import file, ready to be checked against the disk:
// names normalised (upper case, 20 characters), texts in code page 437.
struct ImportedModel {
  std::string brand_name;  // 20 bytes
  driver_disk::ModelRecord record;
};

// What a row's fields mean: the column of each header name. Built from the
// header row of a file; a header naming an unknown column, a column twice,
// or lacking the brand or model column is refused with the reason.
struct CsvLayout {
  std::array<int, csv_columns> column_of{};  // -1 for a column the file lacks
  int width = 0;                             // fields per row
};
// Empty reason for a good header.
std::string read_csv_header(const std::vector<std::string_view>& fields, CsvLayout& layout);

// One data row; an empty result is a good model, otherwise the reason the
// row is refused (naming the column).
std::string read_csv_model(const CsvLayout& layout, const std::vector<std::string_view>& fields,
                           ImportedModel& model);

// The checks every imported value goes through, as the model form makes
// them. A name: UTF-8 text of characters code page 437 holds, at most
// `width` characters; upper-cased (a to z) when `upper` (brand and model).
std::string checked_text(std::string_view column, std::string_view utf8, std::size_t width, bool upper,
                         std::string& stored);
// A value for field f: empty for missing (0), or a decimal number, or a
// number with the field's unit letter (converted as the form converts it).
// It must be 0 or positive and fit the record; a value the conversion
// rounds to 0 is refused, as the form refuses it.
std::string checked_value(driver_disk::Field f, std::string_view text, float& value);

// The CSV column name of a numeric field.
std::string_view field_column(driver_disk::Field f);

}  // namespace vela::cli
