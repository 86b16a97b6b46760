// Models read from CSV as the import reads them: a row either gives a model
// the record can hold or a reason; a model given, written as the export
// writes it and read again, gives the same record bytes; and the rows read
// a few bytes at a time by several threads are the rows of one reader.
#include <string>

#include "cli/csv.h"
#include "cli/csv_models.h"
#include "cli/driver_csv.h"
#include "domain/driver_disk.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela;
  using namespace vela::cli;
  namespace dd = driver_disk;
  csv::Reader reader(fuzz::bytes_of(data, size));
  csv::Reader::Row row;
  // Notes named by descriptions, as a program directory may have them.
  const CsvColumns columns({"Diam (in)", "Mms (g)", "", "FS"});
  CsvLayout layout;
  if (!reader.next(row) || !row.error.empty() || !read_csv_header(row.fields, columns, layout).empty()) return 0;
  const std::size_t rows_start = reader.position();
  const int rows_line = reader.line();

  // The export's own columns, to read the written rows with.
  CsvLayout exported;
  std::vector<std::string_view> header(columns.names().begin(), columns.names().end());
  FUZZ_CHECK(read_csv_header(header, columns, exported).empty());
  ImportedModel model, again;
  while (reader.next(row)) {
    if (!row.error.empty() || !read_csv_model(layout, row.fields, model).empty()) continue;
    FUZZ_CHECK(model.brand_name.size() == dd::name_width);
    FUZZ_CHECK(model.record.model_number.size() == dd::name_width);
    FUZZ_CHECK(model.record.comments.size() == dd::comments_width);
    for (float v : model.record.values) FUZZ_CHECK(v >= 0 && dd::mbf_holds(v));
    const std::string stored = dd::encode_model(model.record);
    std::string written;
    append_model_row(written, csv_field(model.brand_name), stored);
    csv::Reader back(written);
    csv::Reader::Row written_row;
    FUZZ_CHECK(back.next(written_row) && written_row.error.empty());
    FUZZ_CHECK(read_csv_model(exported, written_row.fields, again).empty());
    FUZZ_CHECK(again.brand_name == model.brand_name);
    FUZZ_CHECK(dd::encode_model(again.record) == stored);
  }

  const std::string_view text = fuzz::bytes_of(data, size);
  csv::Reader one(text, rows_start, rows_line);
  CsvModels stretches(text, rows_start, rows_line, layout, {}, 1 + size % 13);
  CsvModel m;
  while (one.next(row)) {
    if (row.error.empty() && row.fields.size() == 1 && row.fields[0].empty()) continue;
    FUZZ_CHECK(stretches.next(m));
    FUZZ_CHECK(m.line == row.line);
    const std::string why = row.error.empty() ? read_csv_model(layout, row.fields, model) : row.error;
    FUZZ_CHECK(m.why == why);
    if (!why.empty()) continue;
    FUZZ_CHECK(m.model.brand == model.brand_name && m.model.record == dd::encode_model(model.record));
    FUZZ_CHECK(m.long_brand == model.long_brand && m.model.long_model == model.long_model);
    FUZZ_CHECK(std::vector<std::string>(m.notes.begin(), m.notes.end()) == model.notes);
  }
  FUZZ_CHECK(!stretches.next(m));
  return 0;
}
