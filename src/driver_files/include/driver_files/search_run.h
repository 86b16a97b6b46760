#pragma once
// What the two searches share: the pass over every model of every brand
// with its keyboard poll, the listing on the screen or the printer with its
// pauses, the 500-entry result list, the totals, the overflow box and the
// offer to save the result as the search list.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/session.h"
#include "domain/driver_disk.h"

namespace vela::driver_files {

enum class Output { screen, printer };

// Room in the result list.
inline constexpr std::size_t search_list_limit = 500;

// Where the two searches differ.
struct SearchLayout {
  int first_row;  // first row of the listing on the screen
  int page_size;  // found models between two pauses on the screen
  // The box search tests the limit after each model (it stops at the 500th
  // entry); the parameter search when the next model has been read.
  bool limit_after_each_model;
};

// The result line of model k, or nothing when it is not listed.
using ModelTest =
    std::function<std::optional<std::string>(const driver_disk::ModelFile& models, long k,
                                              const driver_disk::BrandEntry& brand)>;

struct SearchResult {
  long searched = 0;
  long found = 0;
  // Models that matched but whose brand name or model number the search
  // list cannot hold (a double quote): searched, not listed, counted.
  long skipped = 0;
  std::vector<driver_disk::SearchListEntry> list;
  bool overflow = false;
  bool no_brands = false;  // the directory had no entries: nothing was searched
};

// Sends lines to the screen (from the cursor, one row each) or the printer.
void output_lines(Session& s, Output out, const std::vector<std::string>& lines);

// The search itself, from reading the directory to the last model (or
// Escape, or the overflow). The caller has drawn the screen and printed the
// report header; the totals lines are printed here when the printer is the
// output. With no brands, "NO BRANDS IN DIRECTORY" is shown.
SearchResult run_search(Session& s, Output out, const SearchLayout& layout, const ModelTest& test);

// After a search: the totals on rows 21 and 22 (and the models skipped, if
// any, on the left of row 22), then either the overflow
// box or the offer to save with the given criteria lines. `blanks_after_save`
// follow the to-continue line of the last prompt. True when the user asks
// for the search screen again (ENTER), false for the main menu (ESCAPE).
bool finish_search(Session& s, const SearchResult& result, const std::vector<std::string>& criteria,
                   int blanks_after_save);

}  // namespace vela::driver_files
