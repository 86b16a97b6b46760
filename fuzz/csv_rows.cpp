// Comma-separated rows: any text is read to its end, row by row, with line
// numbers that only grow; the fields of every good row, written out as a row
// again, read back as the same fields.
#include <string>
#include <vector>

#include "cli/csv.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vela::cli;
  csv::Reader reader(vela::fuzz::bytes_of(data, size));
  csv::Reader::Row row;
  int last_line = 0;
  std::size_t rows = 0;
  while (reader.next(row)) {
    FUZZ_CHECK(row.line > last_line || (rows == 0 && row.line == 1));
    FUZZ_CHECK(++rows <= size);  // every row takes at least one byte
    last_line = row.line;
    if (!row.error.empty()) continue;
    std::vector<std::string> fields(row.fields.begin(), row.fields.end());
    std::string written;
    csv::append_row(written, fields);
    std::vector<std::vector<std::string>> back = csv::rows_of(written);
    FUZZ_CHECK(back.size() == 1 && back[0] == fields);
  }
  return 0;
}
