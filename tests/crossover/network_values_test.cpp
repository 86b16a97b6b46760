// The component table: worked designs, re-targeting and the names a network
// answers to.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "crossover/networks.h"
#include "platform/error.h"

namespace vela::crossover {
namespace {

std::map<std::string, float> design(NetworkId network, float load, float frequency) {
  std::map<std::string, float> values;
  for (const Component* c : components_of(network))
    values[std::string(c->name)] = component_value(*c, load, frequency);
  return values;
}

TEST(CrossoverFilterDesign, EveryNetworkAtEightOhmsAndThreeKilohertz) {
  struct Case {
    NetworkId network;
    std::map<std::string, float> expected;
  };
  const Case cases[] = {
      {NetworkId::six_db, {{"C1", 6.625f}, {"L1", 0.424f}}},
      {NetworkId::twelve_db_3, {{"C1", 4.708f}, {"C2", 4.708f}, {"L1", 0.6f}, {"L2", 0.6f}}},
      {NetworkId::twelve_db_6, {{"C1", 3.554f}, {"L1", 0.453f}, {"L2", 0.789f}, {"C2", 6.167f}}},
      {NetworkId::eighteen_db,
       {{"C1", 4.417f}, {"C2", 13.25f}, {"L1", 0.317f}, {"L2", 0.637f}, {"L3", 0.212f}, {"C3", 8.833f}}},
      {NetworkId::twenty_four_db,
       {{"C1", 4.337f}, {"C2", 6.127f}, {"L1", 0.269f}, {"L2", 1.109f}, {"L3", 0.649f}, {"L4", 0.459f},
        {"C3", 10.478f}, {"C4", 2.54f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.network));
    EXPECT_EQ(design(c.network, 8, 3000), c.expected);
  }
}

TEST(CrossoverFilterDesign, ATypedCapacitorValueRetargetsTheFrequency) {
  const Component& c1 = *find_component(NetworkId::six_db, "c1");
  float f = retargeted_frequency(c1, 8, 10);
  EXPECT_EQ(f, 1987.5f);
  EXPECT_EQ(design(NetworkId::six_db, 8, f), (std::map<std::string, float>{{"C1", 10}, {"L1", 0.64f}}));
}

TEST(CrossoverFilterDesign, ATypedInductorValueRetargetsTheFrequency) {
  // (R / v) * K: 8 / 0.6 * 225 = 3000 for L2 of the 12 dB/octave (-3 dB) network.
  EXPECT_EQ(retargeted_frequency(*find_component(NetworkId::twelve_db_3, "l2"), 8, 0.6f), 3000.0f);
  // Far outside the range of a typed frequency, and used all the same.
  EXPECT_EQ(retargeted_frequency(*find_component(NetworkId::six_db, "L1"), 8, 100000), 0.013f);
}

TEST(CrossoverFilterDesign, AFrequencyThatRoundsToZeroFailsWithDivisionByZero) {
  const Component& l3 = *find_component(NetworkId::eighteen_db, "L3");
  float f = retargeted_frequency(l3, 0.1f, 100000);
  EXPECT_EQ(f, 0.0f);
  try {
    component_value(l3, 0.1f, f);
    FAIL() << "no failure";
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), code::division_by_zero);
  }
}

TEST(CrossoverFilterDesign, ComponentNames) {
  struct Case {
    NetworkId network;
    const char* typed;
    const char* found;  // nullptr: asked again
  };
  const Case cases[] = {
      {NetworkId::six_db, "c1", "C1"},
      {NetworkId::six_db, "C1", "C1"},
      {NetworkId::six_db, "l1", "L1"},
      {NetworkId::six_db, "L2", nullptr},
      {NetworkId::twelve_db_3, "l2", "L2"},
      {NetworkId::twelve_db_6, "l2", "L2"},
      {NetworkId::eighteen_db, "l2", "L2"},
      {NetworkId::twenty_four_db, "l2", "L2"},
      {NetworkId::twenty_four_db, "c4", "C4"},
      {NetworkId::twenty_four_db, "C5", nullptr},
      {NetworkId::eighteen_db, "C5", nullptr},
      {NetworkId::twelve_db_3, "C3", nullptr},
      {NetworkId::twelve_db_6, "c3", nullptr},
      {NetworkId::eighteen_db, "c3", "C3"},
      {NetworkId::six_db, "CL", nullptr},
      {NetworkId::six_db, " C1", nullptr},
      {NetworkId::six_db, "C 1", nullptr},
      {NetworkId::six_db, "C1 ", nullptr},
      {NetworkId::six_db, "C", nullptr},
      {NetworkId::six_db, "", nullptr},
      {NetworkId::six_db, "1C", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "'");
    const Component* found = find_component(c.network, c.typed);
    if (!c.found) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->name, c.found);
      EXPECT_EQ(found->network, c.network);
    }
  }
}

TEST(CrossoverFilterDesign, LabelsInRowOrder) {
  std::vector<std::string> labels;
  for (const Component* c : components_of(NetworkId::eighteen_db)) labels.push_back(component_label(*c));
  EXPECT_EQ(labels, (std::vector<std::string>{"High-Pass C1 (uF)", "High-Pass C2 (uF)", "High-Pass L1 (mH)",
                                              "Low-Pass L2 (mH)", "Low-Pass L3 (mH)", "Low-Pass C3 (uF)"}));
  EXPECT_EQ(last_component_row(NetworkId::six_db), 7);
  EXPECT_EQ(last_component_row(NetworkId::twenty_four_db), 13);
}

}  // namespace
}  // namespace vela::crossover
