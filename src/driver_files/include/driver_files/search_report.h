#pragma once
// The texts of the searches' printed reports and result lines.
#include <string>
#include <string_view>
#include <vector>

#include "driver_files/search_criteria.h"
#include "driver_files/search_fit_table.h"

namespace vela::driver_files {

// The column headings of the parameter search and of the box search.
inline constexpr std::string_view parameter_columns = "BRAND NAME          MODEL NUMBER";
inline constexpr std::string_view box_columns =
    "BRAND NAME          MODEL NUMBER        EFFICIENCY(%)      PISTON AREA (SQ M)";

// The report lines printed before a parameter search: title, date, the
// selected fields with their limits, the column headings.
std::vector<std::string> parameter_report_header(std::string_view date, const SearchFields& fields,
                                                 const SearchCriteria& criteria);
// The same for a box search, with the system specification.
std::vector<std::string> box_report_header(std::string_view date, const SystemSpecification& spec);
// The label of the count of matching models a search left out because the
// search list cannot hold their names.
inline constexpr std::string_view skipped_label = "Models skipped (quote in name):";
// The lines after the listing: a rule of hyphens and the two totals, then
// the models skipped when there were any.
std::vector<std::string> report_totals(long searched, long found, long skipped = 0);

// A box search's result line: the names as stored, the efficiency as a
// printed number, then the piston area as a printed number from column 60.
std::string box_result_line(std::string_view brand_name, std::string_view model_number,
                            float ref_eff, float sd);

}  // namespace vela::driver_files
