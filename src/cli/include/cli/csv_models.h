#pragma once
// The data rows of an import CSV read into models as the disk stores them.
// Helper threads read stretches of the text ahead, each from a line start,
// while the rows are handed on one by one in the order of the file. A
// stretch is used only when the row before it really ends where the
// stretch starts (a quoted field may hold line ends); otherwise it is read
// again from where that row ends. So the rows are exactly those one reader
// from the top gives, with the same line numbers.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/driver_csv.h"
#include "cli/driver_import.h"

namespace vela::cli {

// One data row as read: a model, or the reason it is refused. The views
// hold until the next row is read.
struct CsvModel {
  int line = 0;          // where the row starts
  std::string_view why;  // empty for a model
  StoredModel model;
  std::string_view long_brand;         // the brand as read when it was cut to 20 characters
  std::span<const std::string> notes;  // what else was changed on the way
};

class CsvModels {
 public:
  // Bytes of text a stretch covers (up to the end of the line there): some
  // hundreds of rows, so that a file of 10,000 rows keeps several helpers
  // busy.
  static constexpr std::size_t stretch_bytes = std::size_t{64} << 10;

  // The rows of `text` from `start`, where a row begins on line `line`, to
  // its end, read by the layout of its header. `ahead`, when given, is told
  // on a helper thread the brand (20 bytes) of each run of models read, as
  // soon as their stretch is read.
  CsvModels(std::string_view text, std::size_t start, int line, const CsvLayout& layout,
            std::function<void(std::string_view)> ahead = {}, std::size_t stretch = stretch_bytes);
  ~CsvModels();
  CsvModels(const CsvModels&) = delete;
  CsvModels& operator=(const CsvModels&) = delete;

  // The next row; false after the last. Blank lines are passed over.
  bool next(CsvModel& row);

 private:
  struct Extra {
    std::string long_brand, long_model;
    std::vector<std::string> notes;
  };
  struct Row {
    int line = 0;
    std::int32_t model = -1;  // index among the stretch's models; -1 when refused
    std::int32_t extra = -1;
    std::string why;
  };
  // What a stretch's rows are read into; kept for the next stretch once
  // they are handed on, so that the pages are not asked for again. The
  // models' records are kept where they stand by the models taken, and
  // their block with them.
  struct Found {
    std::vector<Row> rows;
    std::shared_ptr<std::string> models;  // brand (20 bytes) and record (154) of each model
    std::vector<Extra> extras;
  };
  // Rows that begin in [start, end), as a reader that starts at `start` on
  // line `first_line` finds them.
  struct Stretch {
    std::size_t start = 0, end = 0;
    int first_line = 1;
    Found found;
    std::size_t stop = 0;  // where the row after the last begins
    int stop_line = 0;
    std::exception_ptr failure;
    bool ready = false;
  };
  void read(Stretch& s);
  void help();
  // The next stretch in order, read (by a helper or here); nullptr after the last.
  Stretch* take_next();
  // A stretch's rows handed on: its buffers go to the spares.
  void finished(Stretch& s);

  std::string_view text_;
  CsvLayout layout_;
  std::function<void(std::string_view)> ahead_;
  std::vector<Stretch> stretches_;
  // What is handed on: where the row after the last stretch handed on
  // begins and its line, the stretch in use and its next row, and what its
  // reader's lines are less than the file's.
  std::size_t position_;
  int line_;
  Stretch* current_ = nullptr;
  Stretch again_;  // a stretch read again from where a row ended
  std::size_t row_ = 0;
  int line_offset_ = 0;
  std::size_t used_ = 0;  // stretches taken for handing on

  std::mutex mutex_;
  std::condition_variable work_, done_;
  std::size_t next_to_read_ = 0;
  std::size_t idle_helpers_ = 0;    // waiting for a stretch to read
  std::size_t awaited_ = SIZE_MAX;  // the stretch waited for here, if any
  std::vector<Found> spares_;
  bool stopping_ = false;
  std::vector<std::jthread> helpers_;
};

}  // namespace vela::cli
