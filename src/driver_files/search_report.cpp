#include "driver_files/search_report.h"

#include "domain/number_format.h"

namespace vela::driver_files {

namespace {

const std::string hyphens(79, '-');
constexpr int piston_area_column = 60;

std::vector<std::string> title_lines(std::string_view report_title, std::string_view date) {
  return {std::string(25, ' ') + "VELACRAFT", std::string(27, ' ') + "ORBELLE", "",
          std::string(report_title) + std::string(date), hyphens};
}

void add_columns(std::vector<std::string>& lines, std::string_view columns) {
  lines.push_back(hyphens);
  lines.emplace_back(columns);
  lines.push_back(hyphens);
}

}  // namespace

std::vector<std::string> parameter_report_header(std::string_view date, const SearchFields& fields,
                                                 const SearchCriteria& criteria) {
  std::vector<std::string> lines = title_lines(
      "REPORT: Brand/Model Search                                     DATE: ", date);
  for (std::size_t i = 0; i < criteria.size(); ++i) {
    if (!criteria[i].selected) continue;
    lines.push_back(fields[i].name + " SORTED FROM " + printed_number(criteria[i].lower_limit) +
                    " TO " + printed_number(criteria[i].upper_limit));
  }
  add_columns(lines, parameter_columns);
  return lines;
}

std::vector<std::string> box_report_header(std::string_view date, const SystemSpecification& spec) {
  std::vector<std::string> lines = title_lines(
      "REPORT: Brand/Model Search for Box/F3                          DATE: ", date);
  std::string_view name = spec.alignment ? alignment_name(*spec.alignment) : "";
  lines.push_back("Specified Enclosure Volume: " + printed_number(spec.box_volume) + " liters");
  lines.push_back("Specified System Low Frequency Cut-off (-3 dB): " + printed_number(spec.cutoff_f3) +
                  " hertz");
  lines.push_back("Specified System Alignment: " + std::string(name));
  lines.push_back("Specified Parameter Variance: " + printed_number(spec.variance_percent) + " percent");
  add_columns(lines, box_columns);
  return lines;
}

std::vector<std::string> report_totals(long searched, long found, long skipped) {
  std::vector<std::string> lines = {
      hyphens, "Total models searched:" + printed_number(static_cast<double>(searched)) +
                   "       Total models found:" + printed_number(static_cast<double>(found))};
  if (skipped > 0) lines.push_back(std::string(skipped_label) + printed_number(static_cast<double>(skipped)));
  return lines;
}

std::string box_result_line(std::string_view brand_name, std::string_view model_number,
                            float ref_eff, float sd) {
  std::string line = driver_disk::fill(brand_name, driver_disk::name_width) +
                     driver_disk::fill(model_number, driver_disk::name_width) + printed_number(ref_eff);
  if (line.size() < piston_area_column - 1) line.resize(piston_area_column - 1, ' ');
  return line + printed_number(sd);
}

}  // namespace vela::driver_files
