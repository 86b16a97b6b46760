#include "crossover/networks.h"

#include <algorithm>
#include <cctype>

#include "crossover/arithmetic.h"

namespace vela::crossover {
namespace {

using enum NetworkId;
using enum Section;
using enum Kind;

constexpr Component component_table[] = {
    {six_db, high_pass, "C1", capacitor, 159000, 6},
    {six_db, low_pass, "L1", inductor, 159, 7},

    {twelve_db_3, high_pass, "C1", capacitor, 113000, 6},
    {twelve_db_3, high_pass, "L1", inductor, 225, 7},
    {twelve_db_3, low_pass, "L2", inductor, 225, 8},
    {twelve_db_3, low_pass, "C2", capacitor, 113000, 9},

    {twelve_db_6, high_pass, "C1", capacitor, 85300, 6},
    {twelve_db_6, high_pass, "L1", inductor, 170, 7},
    {twelve_db_6, low_pass, "L2", inductor, 296, 8},
    {twelve_db_6, low_pass, "C2", capacitor, 148000, 9},

    {eighteen_db, high_pass, "C1", capacitor, 106000, 6},
    {eighteen_db, high_pass, "L1", inductor, 119, 8},
    {eighteen_db, high_pass, "C2", capacitor, 318000, 7},
    {eighteen_db, low_pass, "L2", inductor, 239, 9},
    {eighteen_db, low_pass, "C3", capacitor, 212000, 11},
    {eighteen_db, low_pass, "L3", inductor, 79.6f, 10},

    {twenty_four_db, high_pass, "C1", capacitor, 104087, 6},
    {twenty_four_db, high_pass, "L1", inductor, 100.75f, 8},
    {twenty_four_db, high_pass, "C2", capacitor, 147059, 7},
    {twenty_four_db, high_pass, "L2", inductor, 416.03f, 9},
    {twenty_four_db, low_pass, "L3", inductor, 243.5f, 10},
    {twenty_four_db, low_pass, "C3", capacitor, 251464.8f, 12},
    {twenty_four_db, low_pass, "L4", inductor, 172.2f, 11},
    {twenty_four_db, low_pass, "C4", capacitor, 60956.3f, 13},
};

// Shunt strokes from each positive rail to its negative rail, and the labels:
// series elements on the rail, shunt elements with their blank on the stroke.
constexpr Stroke middle_strokes[] = {{5, 16, 5}, {14, 16, 5}};  // 12 and 18 dB/octave
constexpr Stroke twenty_four_db_strokes[] = {{5, 11, 5}, {14, 11, 5}, {5, 24, 5}, {14, 24, 5}};

constexpr Label six_db_labels[] = {{5, 14, "(C1)"}, {14, 14, "(L1)"}};
constexpr Label twelve_db_labels[] = {
    {5, 8, "(C1)"}, {7, 14, "(L 1)"}, {14, 8, "(L2)"}, {16, 14, "(C 2)"}};
constexpr Label eighteen_db_labels[] = {{5, 8, "(C1)"},   {5, 21, "(C2)"},  {7, 14, "(L 1)"},
                                        {14, 8, "(L2)"},  {14, 21, "(L3)"}, {16, 14, "(C 3)"}};
constexpr Label twenty_four_db_labels[] = {{5, 5, "(C1)"},  {5, 16, "(C2)"},  {7, 9, "(L 1)"},
                                           {7, 22, "(L 2)"}, {14, 5, "(L3)"}, {14, 16, "(L4)"},
                                           {16, 9, "(C 3)"}, {16, 22, "(C 4)"}};

constexpr std::string_view long_question = "Recal for component value (Y/N)";
constexpr std::string_view short_question = "Recal for comp value (Y/N)";

const Network network_table[] = {
    {six_db, "6 dB/octave Filter", long_question, "Enter component name (C1-L1)",
     {filter_sections, {}, six_db_labels}},
    {twelve_db_3, "12 dB/octave (-3) Filter", long_question, "Enter component name (C1-L2)",
     {filter_sections, middle_strokes, twelve_db_labels}},
    {twelve_db_6, "12 dB/octave (-6) Filter", short_question, "Enter component name (C1-L2)",
     {filter_sections, middle_strokes, twelve_db_labels}},
    {eighteen_db, "18 dB/octave Filter", short_question, "Enter component name (C1-L3)",
     {filter_sections, middle_strokes, eighteen_db_labels}},
    {twenty_four_db, "24 dB/octave Filter", short_question, "Enter component name (C1-L4)",
     {filter_sections, twenty_four_db_strokes, twenty_four_db_labels}},
};

bool same_name(std::string_view name, std::string_view typed) {
  return typed.size() == name.size() &&
         std::toupper(static_cast<unsigned char>(typed[0])) == name[0] && typed.substr(1) == name.substr(1);
}

}  // namespace

std::span<const Network> networks() { return network_table; }

std::vector<const Component*> components_of(NetworkId network) {
  std::vector<const Component*> out;
  for (const Component& c : component_table)
    if (c.network == network) out.push_back(&c);
  std::sort(out.begin(), out.end(), [](const Component* a, const Component* b) { return a->row < b->row; });
  return out;
}

int last_component_row(NetworkId network) { return components_of(network).back()->row; }

std::string component_label(const Component& c) {
  std::string label = c.section == high_pass ? "High-Pass " : "Low-Pass ";
  return label + std::string(c.name) + (c.kind == capacitor ? " (uF)" : " (mH)");
}

float design_value(const Component& c, float load, float x) {
  float value = c.kind == capacitor ? divide(c.k, load * x) : divide(load, x) * c.k;
  return rounded(value);
}

const Component* find_component(NetworkId network, std::string_view typed) {
  for (const Component& c : component_table)
    if (c.network == network && same_name(c.name, typed)) return &c;
  return nullptr;
}

}  // namespace vela::crossover
