#include "platform/terminal_graphics_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <fcntl.h>
#include <unistd.h>

namespace vela::terminal_graphics {
namespace {

// The bits of Answers::offered for protocols named.
std::uint32_t bits(std::initializer_list<std::string_view> names) {
  std::uint32_t out = 0;
  const auto protocols = pixel_protocols();
  for (std::string_view name : names)
    for (std::size_t i = 0; i < protocols.size(); ++i)
      if (protocols[i].name == name) out |= 1u << i;
  return out;
}

TEST(GraphicsProbe, TakesTheAnswersAndKeepsTypedKeysInOrder) {
  struct Case {
    std::string what, bytes;
    bool attributes;
    std::uint32_t offered;
    CellSize cell, area;
    std::string keys, left;
  };
  const std::string kitty_yes = "\x1b_Gi=31;OK\x1b\\";
  const Case cases[] = {
      {"sixel terminal", "\x1b[6;20;10t\x1b[4;500;800t\x1b[?63;1;2;4;6;9;15;22c", true, bits({"sixel"}),
       {10, 20}, {800, 500}, "", ""},
      {"kitty terminal", kitty_yes + "\x1b[6;19;10t\x1b[4;494;800t\x1b[?62;c", true, bits({"kitty"}),
       {10, 19}, {800, 494}, "", ""},
      {"both", kitty_yes + "\x1b[?62;4c", true, bits({"kitty", "sixel"}), {}, {}, "", ""},
      {"kitty protocol refused", "\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62c", true, 0, {}, {}, "", ""},
      {"no sixel", "\x1b[?1;2c", true, 0, {}, {}, "", ""},
      // 14 is no sixel attribute, though it holds a 4.
      {"attribute 14 or 42", "\x1b[?62;14;42c", true, 0, {}, {}, "", ""},
      {"linux console", "\x1b[?6c", true, 0, {}, {}, "", ""},
      {"keys around the answers", "a\x1b[A" + kitty_yes + "\x1b[?62;4cb", true, bits({"kitty", "sixel"}), {}, {},
       "a\x1b[Ab", ""},
      {"function key", "\x1bOP\x1b[15~", false, 0, {}, {}, "\x1bOP\x1b[15~", ""},
      {"answer cut off", "x\x1b[6;2", false, 0, {}, {}, "x", "\x1b[6;2"},
      {"program command cut off", "x\x1b_Gi=31;O", false, 0, {}, {}, "x", "\x1b_Gi=31;O"},
      {"lone escape at the end", "\x1b", false, 0, {}, {}, "", "\x1b"},
      {"escape key then the answer", "\x1b\x1b[?4c", true, bits({"sixel"}), {}, {}, "\x1b", ""},
      {"other window report", "\x1b[8;25;80t", false, 0, {}, {}, "\x1b[8;25;80t", ""},
  };
  for (const Case& c : cases) {
    std::string bytes = c.bytes, keys;
    Answers a;
    take_answers(bytes, a, keys);
    EXPECT_EQ(a.attributes, c.attributes) << c.what;
    EXPECT_EQ(a.offered, c.offered) << c.what;
    EXPECT_EQ(a.cell, c.cell) << c.what;
    EXPECT_EQ(a.text_area, c.area) << c.what;
    EXPECT_EQ(keys, c.keys) << c.what;
    EXPECT_EQ(bytes, c.left) << c.what;
  }
}

TEST(GraphicsProbe, AnAnswerInPiecesIsPutTogether) {
  Answers a;
  std::string bytes = "\x1b_Gi=3", keys;
  take_answers(bytes, a, keys);
  bytes += "1;OK\x1b\\\x1b[6;1";
  take_answers(bytes, a, keys);
  bytes += "6;8t\x1b[?6";
  take_answers(bytes, a, keys);
  bytes += ";4c";
  take_answers(bytes, a, keys);
  EXPECT_EQ(a.cell, (CellSize{8, 16}));
  EXPECT_EQ(a.offered, bits({"kitty", "sixel"}));
  EXPECT_EQ(keys, "");
  EXPECT_EQ(bytes, "");
}

TEST(GraphicsProbe, ChoosesTheFormFromTheTableInOrderThenTheCharacters) {
  const Answers sixel{true, bits({"sixel"}), {10, 20}, {}};
  const Answers both{true, bits({"kitty", "sixel"}), {10, 19}, {}};
  const Answers kitty_by_area{true, bits({"kitty"}), {}, {800, 475}};
  const Answers small_cells{true, bits({"kitty", "sixel"}), {6, 13}, {}};
  const Answers unknown_size{true, bits({"sixel"}), {}, {}};
  const Answers none{true, 0, {10, 20}, {}};
  struct Case {
    std::string setting;
    Answers answers;
    std::string form;  // a protocol's name, or "text"
    CellSize cell;
  } cases[] = {
      {"auto", sixel, "sixel", {10, 20}},
      {"", sixel, "sixel", {10, 20}},
      {"something else", sixel, "sixel", {10, 20}},
      {"auto", both, "kitty", {10, 19}},
      {"auto", kitty_by_area, "kitty", {10, 19}},
      {"auto", small_cells, "text", {}},
      {"auto", unknown_size, "text", {}},
      {"auto", none, "text", {}},
      {"text", both, "text", {}},
      {"sixel", none, "sixel", {10, 20}},
      {"sixel", both, "sixel", {10, 19}},
      {"sixel", small_cells, "sixel", {6, 13}},
      {"sixel", Answers{}, "sixel", {8, 16}},
      {"kitty", sixel, "kitty", {10, 20}},
      {"kitty", Answers{}, "kitty", {8, 16}},
  };
  for (const Case& c : cases) {
    Choice choice = choose(c.setting, c.answers, 25, 80);
    EXPECT_EQ(choice.protocol ? std::string(choice.protocol->name) : "text", c.form) << c.setting;
    if (choice.protocol) {
      EXPECT_EQ(choice.cell, c.cell) << c.setting;
    }
  }
  EXPECT_FALSE(asks("text"));
  EXPECT_TRUE(asks("kitty"));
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
  char sent[128] = {};
  ssize_t n = ::read(to_terminal[0], sent, sizeof sent);
  const std::string asked(sent, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
  EXPECT_EQ(asked, questions());
  // The kitty query first, the device attributes, whose answer ends the wait, last.
  EXPECT_EQ(asked.find("\x1b_G"), 0u);
  EXPECT_NE(asked.find("a=q"), std::string::npos);
  EXPECT_TRUE(asked.ends_with("\x1b[c"));
  for (int fd : {to_terminal[0], to_terminal[1], from_terminal[0], from_terminal[1]}) ::close(fd);
}

}  // namespace
}  // namespace vela::terminal_graphics
