#include "cli/response_table.h"

#include <optional>

#include "domain/error_message.h"
#include "domain/graph_axes.h"
#include "platform/error.h"

namespace vela::cli {

namespace {


SealedBox sealed_box(const Design& d) {
  return {d.fs, d.qts, d.vas, d.vb, d.fill_factor, d.absorption_q, boost_filter(d.fp, d.filter_q)};
}

VentedBox vented_box(const Design& d) {
  return {d.fs, d.qts, d.vas, d.vb, d.fb, d.ql, boost_filter(d.fp, d.filter_q)};
}

template <typename Level, typename Power>
std::vector<ResponseRow> rows(const Design& d, Level level, Power power) {
  const DbScale& scale = db_scale_of(d.scale);
  std::vector<ResponseRow> out;
  out.reserve(grid_points);
  for (int i = 0; i < grid_points; ++i) {
    ResponseRow r{frequency_table()[i], 0, level(i)};
    r.db = response_point(r.db_unrounded, scale).stored;
    if (d.power) {
      r.watts_unclipped = power(i);
      r.watts = power_point(r.watts_unclipped, d.pe).stored;
    }
    out.push_back(r);
  }
  return out;
}

template <typename Compute>
Suggestion suggestion(std::string name, Compute compute) {
  Suggestion s{std::move(name), {}, {}};
  try {
    s.value = compute();
  } catch (const Error& e) {
    s.failure = std::string(error_message(e.code()));
  }
  return s;
}

}  // namespace

std::vector<ResponseRow> response_rows(const Design& d) {
  if (d.type == SystemType::sealed) {
    const SealedDesign design = sealed_design(sealed_box(d));
    std::optional<SealedPowerDesign> power;
    if (d.power) power = sealed_power_design(design, d.qes, d.vd);
    return rows(d, [&](int i) { return sealed_level(design, i); },
                [&](int i) { return sealed_power(*power, i); });
  }
  const VentedDesign design = vented_design(vented_box(d));
  std::optional<VentedPowerDesign> power;
  if (d.power) power = vented_power_design(vented_box(d), d.qes, d.vd);
  return rows(d, [&](int i) { return vented_level(design, i); }, [&](int i) { return vented_power(*power, i); });
}

std::vector<Suggestion> suggestions(const Design& d, bool with_box) {
  std::vector<Suggestion> out;
  if (d.type == SystemType::sealed) {
    out.push_back(suggestion("VBU", [&] { return suggestion_text(vbu_suggestion(d.qts, d.vas)); }));
    out.push_back(suggestion("VBF", [&] { return suggestion_text(vbf_suggestion(d.qts, d.vas)); }));
    if (with_box) out.push_back(suggestion("Qtc/Fc", [&] { return qtc_fc_text(sealed_box(d)); }));
  } else {
    out.push_back(suggestion("VB4", [&] { return suggestion_text(vb4_suggestion(d.qts, d.vas)); }));
    out.push_back(suggestion("VB6", [&] { return suggestion_text(vb6_suggestion(d.qts, d.vas)); }));
    if (with_box) out.push_back(suggestion("FB4", [&] { return suggestion_text(fb4_suggestion(d.fs, d.vas, d.vb)); }));
    out.push_back(suggestion("FB6", [&] { return suggestion_text(fb6_suggestion(d.fs, d.qts)); }));
  }
  return out;
}

}  // namespace vela::cli
