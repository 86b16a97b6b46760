#pragma once
// What a box design is made of: its system type, the scale its graph is
// drawn on, and its parameters with the values each accepts, which the
// design program's entry fields and the vela tool's options both take.
#include "domain/range.h"

namespace vela {

enum class SystemType { sealed, vented };

// The vertical scale of a graph: three decibel spans and the power scale of
// the displacement-limited graph.
enum class GraphScale { db14, db35, db70, w1000 };

enum class Parameter { fs, qts, vas, vb, fb, ql, fp, filter_q, qes, vd, pe };

// The accepted values of a parameter.
const Range& parameter_range(Parameter p);

}  // namespace vela
