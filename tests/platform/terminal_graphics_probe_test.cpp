#include "platform/terminal_graphics_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace vela::terminal_graphics {
namespace {

TEST(GraphicsProbe, TakesTheAnswersAndKeepsTypedKeysInOrder) {
  struct Case {
    std::string what, bytes;
    bool attributes, sixel;
    CellSize cell, area;
    std::string keys, left;
  };
  const Case cases[] = {
      {"sixel terminal", "\x1b[6;20;10t\x1b[4;500;800t\x1b[?63;1;2;4;6;9;15;22c", true, true,
       {10, 20}, {800, 500}, "", ""},
      {"no sixel", "\x1b[?1;2c", true, false, {}, {}, "", ""},
      // 14 is no sixel attribute, though it holds a 4.
      {"attribute 14 or 42", "\x1b[?62;14;42c", true, false, {}, {}, "", ""},
      {"linux console", "\x1b[?6c", true, false, {}, {}, "", ""},
      {"keys around the answers", "a\x1b[A\x1b[?62;4cb", true, true, {}, {}, "a\x1b[Ab", ""},
      {"function key", "\x1bOP\x1b[15~", false, false, {}, {}, "\x1bOP\x1b[15~", ""},
      {"answer cut off", "x\x1b[6;2", false, false, {}, {}, "x", "\x1b[6;2"},
      {"lone escape at the end", "\x1b", false, false, {}, {}, "", "\x1b"},
      {"escape key then the answer", "\x1b\x1b[?4c", true, true, {}, {}, "\x1b", ""},
      {"other window report", "\x1b[8;25;80t", false, false, {}, {}, "\x1b[8;25;80t", ""},
  };
  for (const Case& c : cases) {
    std::string bytes = c.bytes, keys;
    Answers a;
    take_answers(bytes, a, keys);
    EXPECT_EQ(a.attributes, c.attributes) << c.what;
    EXPECT_EQ(a.sixel, c.sixel) << c.what;
    EXPECT_EQ(a.cell, c.cell) << c.what;
    EXPECT_EQ(a.text_area, c.area) << c.what;
    EXPECT_EQ(keys, c.keys) << c.what;
    EXPECT_EQ(bytes, c.left) << c.what;
  }
}

TEST(GraphicsProbe, AnAnswerInPiecesIsPutTogether) {
  Answers a;
  std::string bytes = "\x1b[6;1", keys;
  take_answers(bytes, a, keys);
  bytes += "6;8t\x1b[?6";
  take_answers(bytes, a, keys);
  bytes += ";4c";
  take_answers(bytes, a, keys);
  EXPECT_EQ(a.cell, (CellSize{8, 16}));
  EXPECT_TRUE(a.sixel);
  EXPECT_EQ(keys, "");
  EXPECT_EQ(bytes, "");
}

TEST(GraphicsProbe, ChoosesTheForm) {
  Answers sixel{true, true, {10, 20}, {}};
  Answers sixel_by_area{true, true, {}, {800, 500}};
  Answers small_cells{true, true, {6, 13}, {}};
  Answers unknown_size{true, true, {}, {}};
  Answers no_sixel{true, false, {10, 20}, {}};
  struct Case {
    std::string setting;
    Answers answers;
    Form form;
    CellSize cell;
  } cases[] = {
      {"auto", sixel, Form::sixel, {10, 20}},
      {"", sixel, Form::sixel, {10, 20}},
      {"auto", sixel_by_area, Form::sixel, {10, 20}},
      {"auto", small_cells, Form::characters, {}},
      {"auto", unknown_size, Form::characters, {}},
      {"auto", no_sixel, Form::characters, {}},
      {"text", sixel, Form::characters, {}},
      {"sixel", no_sixel, Form::sixel, {10, 20}},
      {"sixel", small_cells, Form::sixel, {6, 13}},
      {"sixel", Answers{}, Form::sixel, {8, 16}},
  };
  for (const Case& c : cases) {
    Choice choice = choose(c.setting, c.answers, 25, 80);
    EXPECT_EQ(choice.form, c.form) << c.setting;
    if (c.form == Form::sixel) {
      EXPECT_EQ(choice.cell, c.cell) << c.setting;
    }
  }
}

// A terminal that never answers: the wait ends after the timeout, and what
// was typed comes back as keys.
TEST(GraphicsProbe, ASilentTerminalCostsOnlyTheTimeout) {
  int to_terminal[2], from_terminal[2];
  ASSERT_EQ(::pipe(to_terminal), 0);
  ASSERT_EQ(::pipe(from_terminal), 0);
  ASSERT_EQ(::write(from_terminal[1], "7", 1), 1);
  std::string keys;
  auto start = std::chrono::steady_clock::now();
  Answers a = ask(from_terminal[0], to_terminal[1], 50, keys);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(ms, 45);
  EXPECT_LT(ms, 500);
  EXPECT_FALSE(a.attributes);
  EXPECT_EQ(keys, "7");
  char sent[64] = {};
  ssize_t n = ::read(to_terminal[0], sent, sizeof sent);
  EXPECT_EQ(std::string(sent, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), questions);
  for (int fd : {to_terminal[0], to_terminal[1], from_terminal[0], from_terminal[1]}) ::close(fd);
}

}  // namespace
}  // namespace vela::terminal_graphics
