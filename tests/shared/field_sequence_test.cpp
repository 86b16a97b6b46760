#include "shared/field_sequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/keys.h"
#include "shared/session.h"
#include "support/program_dir.h"

namespace vela {
namespace {

// Three numeric fields on rows 5, 6 and 7 at column 20, each taking 1 to 10.
class Fields : public ::testing::Test {
 protected:
  Fields() { s.config() = test::sample_configuration(); }

  EntryField number(int row, float& stored) {
    return {.row = row, .col = 20, .clear_width = 6, .max_length = 5, .value = &stored, .range = {1, 10}};
  }
  std::vector<EntryField> three() { return {number(5, a), number(6, b), number(7, c)}; }

  // How the sequence ended, or nothing when it still waits for keys.
  std::optional<FieldsEnd> run(std::span<const EntryField> fields, std::size_t first = 0) {
    try {
      return enter_fields(s, fields, first);
    } catch (const ScriptEnded&) {
      return std::nullopt;
    }
  }
  std::string field(int row) const { return p.text(row, 20, 6); }
  // The same on a fresh platform that types `keys`.
  std::optional<FieldsEnd> run_typed(std::string_view keys, std::span<const EntryField> fields) {
    HeadlessPlatform fresh(dir.path());
    Session session(fresh, EditorVariant::standard);
    session.config() = s.config();
    fresh.type(keys);
    try {
      return enter_fields(session, fields);
    } catch (const ScriptEnded&) {
      return std::nullopt;
    }
  }

  test::ProgramDir dir;
  HeadlessPlatform p{dir.path()};
  Session s{p, EditorVariant::standard};
  float a = 0, b = 0, c = 0;
};

TEST_F(Fields, CursorUpAndEscapeLeadWhereTheFieldsSay) {
  using key::up, key::escape;
  struct Case {
    const char* name;
    std::vector<int> keys;
    std::optional<FieldsEnd> end;
    float a, b, c;
  };
  const Case cases[] = {
      {"all three", {'1', '\r', '2', '\r', '3', '\r'}, FieldsEnd::done, 1, 2, 3},
      {"up at the first stays there", {up, '1', '\r', '2', '\r', '3', '\r'}, FieldsEnd::done, 1, 2, 3},
      // Back at the first field its stored 1 is offered; Enter takes it.
      {"up goes to the previous", {'1', '\r', '2', '\r', up, up, '\r', '\r', '4', '\r'}, FieldsEnd::done, 1, 2, 4},
      {"up offers the stored value to change", {'1', '\r', up, 0x08, 0x08, '5', '\r', '2', '\r', '3', '\r'},
       FieldsEnd::done, 5, 2, 3},
      {"escape leaves, keeping what was taken", {'1', '\r', '2', escape}, FieldsEnd::escape, 1, 0, 0},
      {"refused values are not stored", {'0', '\r', '1', '1', '\r'}, std::nullopt, 0, 0, 0},
  };
  for (const Case& k : cases) {
    HeadlessPlatform fresh(dir.path());
    Session session(fresh, EditorVariant::standard);
    session.config() = s.config();
    for (int key : k.keys) fresh.key(key);
    a = b = c = 0;
    const auto fields = three();
    std::optional<FieldsEnd> end;
    try {
      end = enter_fields(session, fields);
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(end, k.end) << k.name;
    EXPECT_EQ(a, k.a) << k.name;
    EXPECT_EQ(b, k.b) << k.name;
    EXPECT_EQ(c, k.c) << k.name;
  }
}

TEST_F(Fields, TargetsNamedByIndexAndLeavingWithCursorUp) {
  auto fields = three();
  fields[2].up = 0;          // from the third straight back to the first
  fields[1].refused_to = 0;  // a refused second value asks the first again
  fields[0].up = leave_fields;
  p.type("1\r2\r").key(key::up);  // at the third: back to the first
  p.type("\r");                   // first again: its 1 kept
  p.type("99\r");                 // second refused: first again
  EXPECT_EQ(run(fields), std::nullopt);
  EXPECT_EQ(p.screen().row(), 5);
  EXPECT_EQ(field(5), " 1_   ");
  p.key(key::up);
  EXPECT_EQ(run(fields), FieldsEnd::up);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

TEST_F(Fields, ARefusedValueIsAskedAgainFromTheStoredValueOrAsTyped) {
  a = 3;
  auto fields = three();
  p.type("99\r");
  EXPECT_EQ(run(fields), std::nullopt);
  EXPECT_EQ(field(5), " 3_   ") << "silently, from the stored value";

  HeadlessPlatform typed(dir.path());
  Session session(typed, EditorVariant::standard);
  session.config() = s.config();
  std::vector<float> refusals;
  fields[0].retry = Retry::typed;
  fields[0].refused = [&](float v) { refusals.push_back(v); };
  typed.type("99\r");
  try {
    enter_fields(session, fields);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(typed.text(5, 20, 6), " 399_ ");
  EXPECT_EQ(refusals, std::vector<float>{399});
  EXPECT_EQ(a, 3);
}

// The ends of a range as the sequence applies it: the top end and a closed
// low end are taken, an open low end is refused, and so is anything past
// either end, however little.
TEST_F(Fields, TheEndsOfTheRange) {
  struct Case {
    Range range;
    const char* typed;
    bool taken;
  };
  const Case cases[] = {
      {{1, 10}, "10", true},      {{1, 10}, "10.00001", false}, {{1, 10}, "1", true},
      {{1, 10}, ".99999", false}, {{1, 10, true}, "1", false},  {{1, 10, true}, "1.00001", true},
      {{1, 10, true}, "10", true}, {{-100, -0.0001f, true}, "-100", false},
      {{-100, -0.0001f, true}, "-99.9999", true}, {{-100, -0.0001f, true}, "-.0001", true},
      {{-100, -0.0001f, true}, "0", false},
  };
  for (const Case& k : cases) {
    a = 0;
    EntryField f = number(5, a);
    f.range = k.range;
    f.max_length = 10;
    const std::optional<FieldsEnd> end = run_typed(std::string(k.typed) + "\r", {&f, 1});
    EXPECT_EQ(end == FieldsEnd::done, k.taken) << k.typed << " in " << k.range.low << (k.range.low_open ? " open" : "");
    EXPECT_EQ(a, k.taken ? std::stof(k.typed) : 0.0f) << k.typed;
  }
}

TEST_F(Fields, AnEmptyTextIsZeroTakenOrAskedAgain) {
  struct Case {
    EmptyText empty;
    bool taken;
    bool refusal_answered;
  };
  for (const Case k : {Case{EmptyText::number, false, true}, Case{EmptyText::zero, true, false},
                       Case{EmptyText::asks_again, false, false}}) {
    a = 4;
    EntryField f = number(5, a);
    f.empty = k.empty;
    f.start_text = [] { return std::string(); };
    bool answered = false;
    f.refused = [&](float) { answered = true; };
    const std::optional<FieldsEnd> end = run_typed("\r", {&f, 1});
    EXPECT_EQ(end.has_value(), k.taken) << static_cast<int>(k.empty);
    EXPECT_EQ(a, k.taken ? 0 : 4) << static_cast<int>(k.empty);
    EXPECT_EQ(answered, k.refusal_answered) << static_cast<int>(k.empty);
  }
}

TEST_F(Fields, TheStoredNumberTakenBackUnchangedStaysExact) {
  const float stored = std::nextafter(1.234568f, 2.0f);  // shown as 1.234568, read back below it
  a = stored;
  EntryField f = number(5, a);
  p.key(key::enter);
  ASSERT_EQ(run({&f, 1}), FieldsEnd::done);
  EXPECT_EQ(a, stored);
}

// The hooks in the order a try runs them: before, read, check, on_accept
// (with the old value still stored), then the value stored.
TEST_F(Fields, HooksSeeEachTry) {
  std::vector<std::string> seen;
  EntryField f = number(5, a);
  a = 2;
  f.before = [&] { seen.push_back("before"); };
  f.read = [&](const std::string& text) {
    seen.push_back("read " + text);
    return text == "x" ? 7.0 : 5.0;
  };
  f.check = [&](float v) {
    seen.push_back("check " + std::to_string(static_cast<int>(v)));
    return v != 5;
  };
  f.on_accept = [&](float v) {
    seen.push_back("accept " + std::to_string(static_cast<int>(v)) + " over " + std::to_string(static_cast<int>(a)));
  };
  p.key(key::backspace).key(key::backspace).type("y\r");
  p.key(key::backspace).key(key::backspace).type("x\r");
  EXPECT_EQ(run({&f, 1}), FieldsEnd::done);
  EXPECT_EQ(seen, (std::vector<std::string>{"before", "read y", "check 5", "before", "read x", "check 7",
                                            "accept 7 over 2"}));
  EXPECT_EQ(a, 7);
}

}  // namespace
}  // namespace vela
