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

#include "domain/driver_disk.h"

namespace vela::cli {

// brand, model, the 17 numbers (fs ... ebp, note_1 ... note_4), comments.
inline constexpr int csv_columns = 3 + driver_disk::field_count;

// The column names a file's header may use. The export writes each
// parameter's name with its unit (fs_hz, vas_l, sd_m2, ...) and each note
// by its description where it has one, else note_1 ... note_4; the import
// takes those, the plain names of earlier exports (fs, vas, sd, ...) and
// note_1 ... note_4, all without regard to case.
class CsvColumns {
 public:
  // Notes named note_1 ... note_4.
  CsvColumns();
  // Notes named by these descriptions (a description that is empty, or
  // names another column, or one a note before it took, stays note_N).
  explicit CsvColumns(const driver_disk::NoteDescriptions& notes);
  // The names the export writes, in order.
  const std::array<std::string, csv_columns>& names() const { return names_; }
  // The column a header field names, or -1.
  int column_of(std::string_view header_field) const;

 private:
  std::array<std::string, csv_columns> names_;
};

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
  // A name longer than its 20 characters, whole as stored (code page 437,
  // upper case), when it was cut; else empty.
  std::string long_brand, long_model;
  // What else was changed on the way (a comment cut, characters replaced).
  std::vector<std::string> notes;
};

// What a row's fields mean: the column of each header name. Built from the
// header row of a file; a header naming an unknown column, a column twice,
// or lacking the model column is refused with the reason. A byte order mark
// before the first name is passed over.
struct CsvLayout {
  std::array<int, csv_columns> column_of{};  // -1 for a column the file lacks
  int width = 0;                             // fields per row
  // The brand of rows whose brand is missing or empty; with it, the header
  // may lack the brand column.
  std::string supplied_brand;
};
// Empty reason for a good header.
std::string read_csv_header(const std::vector<std::string_view>& fields, const CsvColumns& columns,
                            CsvLayout& layout);

// One data row; an empty result is a good model, otherwise the reason the
// row is refused (naming the column).
std::string read_csv_model(const CsvLayout& layout, const std::vector<std::string_view>& fields,
                           ImportedModel& model);

// The brand name and model number into `model`: the reason one is refused
// (an empty brand with the hint that --brand supplies one), or empty; a
// name cut to 20 characters is kept as read in long_brand or long_model,
// and a model cut so also noted.
std::string read_model_names(std::string_view brand_column, std::string_view brand,
                             std::string_view model_column, std::string_view model_number,
                             ImportedModel& model);

// A value for field f: empty for missing (0), or a decimal number, or a
// number with the field's unit letter (converted as the form converts it).
// It must be 0 or positive and fit the record; a value the conversion
// rounds to 0 is refused, as the form refuses it.
std::string checked_value(driver_disk::Field f, std::string_view text, float& value);

// The plain CSV name of a numeric field (fs, vas, note_1, ...).
std::string_view field_column(driver_disk::Field f);

}  // namespace vela::cli
