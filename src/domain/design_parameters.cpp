#include "domain/design_parameters.h"

namespace vela {
namespace {

// In the order of the Parameter enumeration.
constexpr Range ranges[] = {
    {1, 20000},               // fs
    {0.001f, 1000},           // qts
    {0.001f, 100000, true},   // vas
    {0.001f, 100000},         // vb
    {1, 20000},               // fb
    {0.1f, 100000},           // ql
    {1, 20000},               // fp
    {0.01f, 100},             // filter_q
    {0.001f, 1000},           // qes
    {0.001f, 100000},         // vd
    {1, 1000},                // pe
};

}  // namespace

const Range& parameter_range(Parameter p) { return ranges[static_cast<int>(p)]; }

}  // namespace vela
