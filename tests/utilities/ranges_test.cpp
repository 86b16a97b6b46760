// The accepted ranges of the input fields, both ends included, compared in
// single precision as the values are stored.
#include <gtest/gtest.h>

#include "utilities/calculator.h"

namespace vela::utilities {
namespace {

struct Edge {
  const Calculator* calculator;
  int field;  // index of the input
  const char* text;
  bool accepted;
};

const Edge edges[] = {
    {&fb_from_vent, 1, ".1", true},
    {&fb_from_vent, 1, ".09", false},
    {&fb_from_vent, 3, "0.01", true},
    {&fb_from_vent, 3, "1000001", false},
    {&vent_from_vb_fb, 0, "1000", true},
    {&vent_from_vb_fb, 0, "1000.1", false},
    {&vent_from_vb_fb, 2, ".01", true},
    {&spl_from_efficiency, 0, "100", true},
    {&spl_from_efficiency, 0, "100.5", false},
    {&spl_from_efficiency, 0, ".001", true},
    {&spl_from_efficiency, 0, "0", false},
    {&efficiency_from_spl, 0, "200", true},
    {&efficiency_from_spl, 0, "0.5", false},
    {&efficiency_from_spl, 1, "1000", true},
    {&efficiency_from_thiele_small, 2, ".001", true},
    {&efficiency_from_thiele_small, 2, "10.01", false},
    {&vas_from_moving_mass, 0, "20000", true},
    {&vas_from_moving_mass, 1, ".0009", false},
    {&air_mass_load, 0, "10", true},
    {&air_mass_load, 0, ".001", true},
    {&radiator_mass, 2, ".0001", true},
    {&radiator_mass, 2, "2", true},
    {&radiator_mass, 2, "2.5", false},
    {&optimum_box, 0, "10000", true},
    {&optimum_box, 1, "0.05", false},
    {&optimum_box, 1, ".1", true},
    {&optimum_box, 2, "0.5", false},
    {&optimum_box, 2, "1", true},
    // Texts that are not numbers read as 0, which no field accepts; unit
    // letters after a number are ignored.
    {&air_mass_load, 0, "x", false},
    {&air_mass_load, 0, "", false},
    {&air_mass_load, 0, " .1m", true},
    {&optimum_box, 0, "1E4", true},
};

TEST(InputRange, AcceptsAndRefusesAtTheEdges) {
  for (const Edge& e : edges) {
    const FormInput& input = e.calculator->form.inputs[static_cast<std::size_t>(e.field)];
    EXPECT_EQ(accepted_value(input, e.text).has_value(), e.accepted)
        << e.calculator->title << " / " << input.label << " / \"" << e.text << "\"";
  }
}

TEST(VentKind, OnlyOneLetterOfEitherCaseChooses) {
  const FormInput& kind = fb_from_vent.form.inputs[0];
  for (const char* text : {"D", "d"}) EXPECT_EQ(chosen_option(kind, text)->shown, "VENT is duct/tube");
  for (const char* text : {"P", "p"}) EXPECT_EQ(chosen_option(kind, text)->shown, "VENT is port/hole");
  for (const char* text : {"x", "DD", "", " D", "Dp"}) EXPECT_EQ(chosen_option(kind, text), nullptr) << text;
}

}  // namespace
}  // namespace vela::utilities
