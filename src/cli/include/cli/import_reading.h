#pragma once
// The import files of vela drivers import read into models for the disk:
// CSV files row by row and .wdr files one model each, with what was changed
// on the way reported as notes, refusals with their file and line, and the
// .wdr values the disk has no place for counted for the summary.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/context.h"
#include "cli/driver_csv.h"
#include "cli/driver_import.h"
#include "cli/wdr.h"

namespace vela::cli {

struct ImportSettings {
  std::string brand;  // --brand: for files and rows without one; empty for none
  driver_disk::NoteDescriptions notes;  // of the program directory, or empty
};

class ImportReading {
 public:
  ImportReading(const Context& c, DiskImport& import, const ImportSettings& settings);
  // The models of one file offered to the import; the number refused.
  long read_csv(const std::string& name, std::string_view text);
  long read_wdr(const std::string& name, std::string_view text);
  // "not kept: Znom in 812 files, BL in 3 files": the .wdr values of the
  // imported files that the disk has no place for, most often first; empty
  // when there were none.
  std::string not_kept_line() const;

 private:
  // Where a model was read: a file, and the line of a CSV row.
  struct Where {
    const std::string& file;
    int line = 0;  // 0 for a whole file
    std::string text() const { return line ? file + ":" + std::to_string(line) : file; }
  };
  // Offers a model read at `where`: the reason it is refused, or empty
  // when it was taken and its notes reported.
  std::string offer(const Where& where, const StoredModel& model, std::string_view long_brand,
                    std::span<const std::string> notes);

  const Context& c_;
  DiskImport& import_;
  std::string brand_;
  CsvColumns columns_;
  WdrNotes wdr_notes_;
  bool wdr_seen_ = false;
  // Brands cut to 20 characters: the stored name and the whole one.
  std::map<std::string, std::string, std::less<>> cut_brands_;
  struct NotKept {
    std::string key;  // as the first file spelt it
    long files = 0;
  };
  std::vector<NotKept> not_kept_;
};

}  // namespace vela::cli
