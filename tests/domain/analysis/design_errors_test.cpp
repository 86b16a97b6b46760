// What a design lacks is named; Qts with one Q gives the other; a value that
// is not there leaves only the quantities that need it empty.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace vela::test {
namespace {

using analysis::DesignError;
using analysis::Value;

std::vector<Value> missing_of(const Design& d) {
  try {
    Model m(d);
  } catch (const DesignError& e) {
    return e.missing();
  }
  return {};
}

TEST(DesignValues, MissingValuesAreNamed) {
  struct Case {
    const char* what;
    void (*change)(Design&);
    std::vector<Value> missing;
  };
  const Case cases[] = {
      {"no Re", [](Design& d) { d.driver.re.reset(); }, {Value::re}},
      {"no Fs, no Vas", [](Design& d) { d.driver.fs.reset(), d.driver.vas.reset(); }, {Value::fs, Value::vas}},
      {"Qts alone", [](Design& d) { d.driver.qes.reset(), d.driver.qms.reset(), d.driver.qts = 0.4; },
       {Value::qes, Value::qms}},
      {"vented, no tuning", [](Design& d) { d.box.type = BoxType::vented, d.box.port.fb.reset(); }, {Value::tuning}},
      {"port length, no diameter",
       [](Design& d) { d.box.type = BoxType::vented, d.box.port.fb.reset(), d.box.port.length = 20; },
       {Value::port_diameter}},
      {"bandpass, no Vf", [](Design& d) { d.box.type = BoxType::bandpass; }, {Value::vf}},
      {"radiator, nothing of it", [](Design& d) { d.box.type = BoxType::radiator; },
       {Value::radiator_sd, Value::radiator_mass, Value::radiator_cms}},
  };
  for (const Case& t : cases) {
    Design d = driver_design(BoxType::sealed);
    d.box.vb = 50;
    d.box.port.fb = 30;
    t.change(d);
    EXPECT_EQ(missing_of(d), t.missing) << t.what;
  }
}

TEST(DesignValues, QtsGivesTheOtherQ) {
  Design d = driver_design(BoxType::sealed);
  d.box.vb = 50;
  d.driver.qms.reset();
  d.driver.qts = 0.4;
  EXPECT_NEAR(Model(d).driver().qms, 0.4 * 0.45 / (0.45 - 0.4), 1e-12);
  d.driver.qms = 3.6;
  d.driver.qes.reset();
  EXPECT_NEAR(Model(d).driver().qes, 0.4 * 3.6 / (3.6 - 0.4), 1e-12);
  // A Qts that is not below the Q given cannot be.
  d.driver.qts = 4;
  EXPECT_THROW(Model{d}, DesignError);
}

TEST(DesignValues, ValuesNeededOnlyByOneQuantity) {
  Design d = driver_design(BoxType::vented);
  d.box.vb = 50;
  d.box.port.fb = 30;
  d.driver.sd.reset();
  d.driver.pe.reset();
  d.box.port.diameter.reset();
  const Model m(d);
  const analysis::Row r = m.row(40);
  EXPECT_TRUE(analysis::at(r, Quantity::spl));
  EXPECT_TRUE(analysis::at(r, Quantity::impedance));
  EXPECT_FALSE(analysis::at(r, Quantity::excursion));
  EXPECT_FALSE(analysis::at(r, Quantity::port_velocity));
  EXPECT_FALSE(analysis::at(r, Quantity::max_spl));
  EXPECT_FALSE(analysis::at(r, Quantity::radiator_excursion));
  EXPECT_EQ(m.lacking(Quantity::excursion), std::vector<Value>{Value::sd});
  EXPECT_EQ(m.lacking(Quantity::port_velocity), std::vector<Value>{Value::port_diameter});
  EXPECT_EQ(m.lacking(Quantity::max_power), (std::vector<Value>{Value::sd, Value::pe}));
  EXPECT_FALSE(m.applies(Quantity::radiator_excursion));
  EXPECT_TRUE(m.lacking(Quantity::radiator_excursion).empty());
}

}  // namespace
}  // namespace vela::test
