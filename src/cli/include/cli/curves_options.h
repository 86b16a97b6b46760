#pragma once
// The options of vela curves: one table holding each option's name, value,
// help and range, from which the parser's option list, the help text and the
// range checks all come.
#include <optional>
#include <span>
#include <string_view>

#include "cli/command_line.h"

namespace vela::cli {

enum class OptionKind { text, flag, number, whole };

struct CurvesOption {
  std::string_view name;
  std::string_view value_name;
  std::string_view help;  // the range is added to it
  OptionKind kind = OptionKind::text;
  double low = 0, high = 0;  // a number's range, both ends included
};

std::span<const CurvesOption> curves_options();
// The table as the parser's option list, each help with its range.
std::span<const OptionSpec> curves_parser_options();

// A number option's value, checked against its range: nothing when the
// option is not given; a usage failure naming it when its text is not a
// number or its value lies outside the range.
std::optional<double> number_option(const ParsedOptions& o, std::string_view name);

}  // namespace vela::cli
