#pragma once
// The design of vela curves from its command line: the box type, the
// driver (from options, or from a driver data disk with options replacing
// or filling in its values), the box, the drive; and the texts that name
// the design and its values.
#include <string>

#include "cli/command_line.h"
#include "domain/analysis/design.h"

namespace vela::cli {

struct CurvesDesign {
  analysis::Design design;
  std::string driver_name;  // "BRAND MODEL" from a disk, else empty
};

// Usage failures name the option that is wrong, missing or out of place;
// a driver not on the disk, or a disk that cannot be read, is a file
// failure.
CurvesDesign curves_design(const ParsedOptions& o, analysis::BoxType type);

// The box type of an operand ("sealed", "vented", "pr", "bandpass").
std::optional<analysis::BoxType> box_type_of(std::string_view word);
std::string_view box_type_name(analysis::BoxType type);

// A value the design lacks, with the options that give it: "Re (--re)".
std::string missing_text(analysis::Value v);

// The design in one line: the box and its values, the driver, the drive.
std::string design_text(const CurvesDesign& d);

}  // namespace vela::cli
