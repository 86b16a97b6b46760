/*
 * Plays the terminal's side of the kitty graphics protocol and checks that what KittyPresenter
 * sends shows the right picture. Terminal::apply() parses the strings from update() and remove(),
 * turns image data into a Picture through unbase64() and then decode_png() or inflate(), and
 * records where it is placed. shown() then stacks the placements, and expect_shows() compares the
 * result with the GraphicsImage pixel by pixel. The presenter builds on what it sent before, so a
 * Terminal has to receive its strings once and in order.
 */
#include "platform/kitty.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/image_pixels.h"
#include "support/graph_picture.h"

namespace vela {
namespace {

// Gathers six bits a digit and emits a byte whenever eight are there; the mask drops bits already
// used. For TWE= the digits 19 and 22 give 1238, and 1238 >> 4 = 77 is M, with four bits left over
// for the next byte.
std::string unbase64(const std::string& text) {
  std::string out;
  int bits = 0, value = 0;
  for (char c : text) {
    if (c == '=') break;
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* p = std::strchr(digits, c);
    EXPECT_TRUE(p && c) << "not base64: " << c;
    if (!p || !c) return out;
    value = value << 6 | static_cast<int>(p - digits);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((value >> bits) & 0xFF));
    }
  }
  return out;
}

// uncompress() takes the buffer's size in size and leaves the length written there. Data that is
// too long fails with an error code, and data that is too short shows in the second check.
std::string inflate(const std::string& z, std::size_t expected) {
  std::string out(expected, '\0');
  uLongf size = static_cast<uLongf>(expected);
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(z.data()),
                       static_cast<uLong>(z.size())),
            Z_OK);
  EXPECT_EQ(size, expected);
  return out;
}

std::uint32_t u32(const std::string& s, std::size_t at) {
  // The cast to an unsigned byte comes first: where char is signed, a byte such as 0xFF would
  // otherwise widen to -1 and set all the higher bits.
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 2])) << 8 | static_cast<std::uint8_t>(s[at + 3]);
}

// A picture in screen pixels: one int (0 or 1) a pixel.
struct Picture {
  int width = 0, height = 0;
  std::vector<int> px;
};

// A 1-bit greyscale PNG: its chunks checked (lengths, CRCs), its rows
// inflated and unfiltered (only filter None is expected).
Picture decode_png(const std::string& png) {
  Picture p;
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::string idat;
  // A chunk is its data plus 12 bytes: length, type and CRC of four each. The CRC covers type and
  // data but not the length, so it is computed from the type onward.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    std::uint32_t length = u32(png, at);
    std::string type = png.substr(at + 4, 4);
    std::string data = png.substr(at + 8, length);
    EXPECT_EQ(u32(png, at + 8 + length),
              crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), static_cast<uInt>(length + 4)))
        << type;
    if (type == "IHDR") {
      p.width = static_cast<int>(u32(data, 0));
      p.height = static_cast<int>(u32(data, 4));
      EXPECT_EQ(data.substr(8), std::string("\x01\x00\x00\x00\x00", 5));
    } else if (type == "IDAT") {
      idat += data;
    }
    at += 12 + length;
  }
  // Rows are padded to whole bytes and each has a filter byte in front. At 640 by 192 that is (80
  // + 1) * 192 = 15552 bytes; pixel 9 of a row is bit 6 of the byte at offset 2.
  const std::size_t row_bytes = static_cast<std::size_t>(p.width + 7) / 8;
  std::string raw = inflate(idat, (row_bytes + 1) * static_cast<std::size_t>(p.height));
  for (int y = 0; y < p.height; ++y) {
    EXPECT_EQ(raw[static_cast<std::size_t>(y) * (row_bytes + 1)], '\0');
    for (int x = 0; x < p.width; ++x)
      p.px.push_back((static_cast<std::uint8_t>(raw[static_cast<std::size_t>(y) * (row_bytes + 1) + 1 + x / 8]) >>
                      (7 - x % 8)) & 1);
  }
  return p;
}

// A terminal of the kitty graphics protocol as far as the presenter uses
// it: images kept by id, placed at the cursor's cell over a number of
// columns and rows (their pixels then fill those cells: 8 x 8 screen pixels
// a cell), placements above each other by z-index, deletions (of an image's
// placements, d=i, and its data, d=I, or of every placement, d=A). As kitty
// does, a deletion that frees data frees every image no placement shows.
// It checks that every command is quiet (q=2) and leaves the cursor where
// it was.
struct Terminal {
  std::map<std::uint32_t, Picture> images;
  struct Placement {
    std::uint32_t id;
    int row, col, rows, cols, z;
  };
  std::vector<Placement> placed;
  int transmitted = 0, placed_again = 0;

  // Runs the commands in s from the first byte to the last and fails on any it does not know. It
  // returns void because the ASSERT macros leave by a plain return. Keys and payload of a chunked
  // transmission live in locals, so a transmission has to end in the string it began in.
  void apply(const std::string& s) {
    int row = 1, col = 1, saved_row = 1, saved_col = 1;
    std::map<std::string, std::string> pending;  // keys of a transmission in chunks
    std::string payload;
    for (std::size_t i = 0; i < s.size();) {
      auto starts = [&](const char* p) { return s.compare(i, std::strlen(p), p) == 0; };
      // The literal is split because a hex escape takes every hex digit that follows, and 7 is
      // one.
      if (starts("\x1b" "7")) { saved_row = row, saved_col = col, i += 2; continue; }
      if (starts("\x1b" "8")) { row = saved_row, col = saved_col, i += 2; continue; }
      if (starts("\x1b[")) {
        std::size_t h = s.find('H', i);
        ASSERT_NE(h, std::string::npos);
        ASSERT_EQ(std::sscanf(s.substr(i + 2, h - i - 2).c_str(), "%d;%d", &row, &col), 2);
        i = h + 1;
        continue;
      }
      ASSERT_TRUE(starts("\x1b_G")) << "unexpected bytes at " << i << ": " << s.substr(i, 20);
      std::size_t end = s.find("\x1b\\", i);
      ASSERT_NE(end, std::string::npos);
      std::string body = s.substr(i + 3, end - i - 3);
      i = end + 2;
      std::size_t semi = body.find(';');
      std::map<std::string, std::string> keys;
      std::string keytext = body.substr(0, semi);
      // The last pair has no comma, so the end of the text stands in for it and k then passes the
      // size. For a=d,d=A the pairs start at 0 and 4, and k = 8 ends the loop.
      for (std::size_t k = 0; k <= keytext.size();) {
        std::size_t comma = std::min(keytext.find(',', k), keytext.size());
        std::string kv = keytext.substr(k, comma - k);
        std::size_t eq = kv.find('=');
        ASSERT_NE(eq, std::string::npos) << kv;
        keys[kv.substr(0, eq)] = kv.substr(eq + 1);
        k = comma + 1;
      }
      if (semi != std::string::npos) payload += body.substr(semi + 1);
      // The first chunk brings all the keys and the later ones just m, which is written over the
      // kept value. A chunk without m=1 is the last, and then the command runs with the keys of
      // the first.
      if (!pending.empty()) {
        ASSERT_EQ(keys.size(), 1u) << "a later chunk carries only m";
        for (auto& kv : keys) pending[kv.first] = kv.second;
        keys = pending;
      }
      if (keys["m"] == "1") {
        pending = keys;
        continue;
      }
      pending.clear();
      EXPECT_EQ(keys["q"], "2");
      const std::string action = keys["a"];
      if (action == "d") {
        ASSERT_TRUE(keys["d"] == "i" || keys["d"] == "I" || keys["d"] == "A") << keys["d"];
        if (keys["d"] == "A") {
          placed.clear();  // every placement on the screen, and with them their images
        } else {
          std::uint32_t id = static_cast<std::uint32_t>(std::stoul(keys["i"]));
          std::erase_if(placed, [&](const Placement& p) { return p.id == id; });
        }
        // The small i leaves the image's data in place, so that a=p can show it again without
        // sending.
        if (keys["d"] != "i")
          std::erase_if(images, [&](const auto& image) {
            return std::none_of(placed.begin(), placed.end(), [&](const Placement& p) { return p.id == image.first; });
          });
        continue;
      }
      ASSERT_TRUE(action == "T" || action == "p") << action;
      std::uint32_t id = static_cast<std::uint32_t>(std::stoul(keys["i"]));
      EXPECT_EQ(keys["C"], "1");
      EXPECT_EQ(keys["p"], "1");
      if (action == "T") {
        std::string data = unbase64(payload);
        Picture p;
        if (keys["f"] == "100") {
          p = decode_png(data);
        } else {
          ASSERT_EQ(keys["f"], "24");
          ASSERT_EQ(keys["o"], "z");
          p.width = std::stoi(keys["s"]);
          p.height = std::stoi(keys["v"]);
          std::string rgb = inflate(data, static_cast<std::size_t>(p.width * p.height * 3));
          for (std::size_t k = 0; k < rgb.size(); k += 3) {
            ASSERT_TRUE(rgb.compare(k, 3, std::string(3, '\0')) == 0 || rgb.compare(k, 3, "\xFF\xFF\xFF") == 0);
            p.px.push_back(rgb[k] != 0);
          }
        }
        // A transmission replaces the image of that id and its placements.
        std::erase_if(placed, [&](const Placement& pl) { return pl.id == id; });
        images[id] = p;
        ++transmitted;
      } else {
        ASSERT_TRUE(images.count(id)) << "placing image " << id << ", which the terminal does not hold";
        std::erase_if(placed, [&](const Placement& pl) { return pl.id == id; });
        ++placed_again;
      }
      payload.clear();
      const Picture& p = images[id];
      // r comes before c to match the order of the members, rows then cols.
      Placement pl{id, row, col, std::stoi(keys["r"]), std::stoi(keys["c"]), std::stoi(keys["z"])};
      EXPECT_EQ(p.width, pl.cols * 8) << "scaled to its cells as the screen's cells";
      EXPECT_EQ(p.height, pl.rows * 8);
      placed.push_back(pl);
    }
    EXPECT_EQ(row, saved_row);
    EXPECT_EQ(col, saved_col);
  }

  // The screen pixel (x, y) as the terminal shows it: the top placement
  // there, or -1 where none is.
  int shown(int x, int y) const {
    int best_z = -1, value = -1;
    for (const Placement& pl : placed) {
      int lx = x - (pl.col - 1) * 8, ly = y - (pl.row - 1) * 8;
      // Cells count from 1, so column 3 starts at x = 16. With equal z the placement made later
      // wins, since just a lower z is skipped.
      if (lx < 0 || ly < 0 || lx >= pl.cols * 8 || ly >= pl.rows * 8 || pl.z < best_z) continue;
      const Picture& p = images.at(pl.id);
      best_z = pl.z;
      value = p.px[static_cast<std::size_t>(ly * p.width + lx)];
    }
    return value;
  }

  void expect_shows(const GraphicsImage& image, int rows) const {
    int wrong = 0;
    for (int y = 0; y < graphics_height; ++y)
      for (int x = 0; x < graphics_width; ++x) {
        // With 24 rows, y = 192 and below must show no placement at all; the last text row stays
        // free.
        int want = y < rows * 8 ? image_pixels::pixel(image, x, y) : -1;
        if (shown(x, y) != want && ++wrong < 5) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    EXPECT_EQ(wrong, 0);
  }
};

TEST(Kitty, TheWholeScreenDecodesBackToTheImage) {
  GraphicsScreen screen;
  test::draw_graph(screen);
  for (int rows : {25, 24}) {
    KittyPresenter presenter;
    Terminal terminal;
    terminal.apply(presenter.update(screen.image(), rows));
    EXPECT_EQ(terminal.transmitted, 1);
    ASSERT_EQ(terminal.placed.size(), 1u);
    EXPECT_EQ(terminal.placed[0].row, 1);
    EXPECT_EQ(terminal.placed[0].col, 1);
    terminal.expect_shows(screen.image(), rows);
    EXPECT_TRUE(presenter.update(screen.image(), rows).empty());
  }
}

TEST(Kitty, ChangesAreSmallImagesOverTheirCellsUntilTheyPileUp) {
  GraphicsScreen screen;
  test::draw_graph(screen);
  test::ReadoutLine line(screen, 300);
  KittyPresenter presenter;
  Terminal terminal;
  const std::string first = presenter.update(screen.image(), 24);
  terminal.apply(first);
  int small_steps = 0;
  for (int x = 303; x < 600; x += 4) {
    line.move_to(x);
    screen.write_at(22, 9, std::to_string(x));
    std::string step = presenter.update(screen.image(), 24);
    // Never more than sending the whole screen again.
    KittyPresenter fresh;
    EXPECT_LE(step.size(), fresh.update(screen.image(), 24).size()) << x;
    small_steps += terminal.transmitted == 0 || step.size() * 2 < first.size();
    terminal.apply(step);
    terminal.expect_shows(screen.image(), 24);
    // Images no longer seen are taken away: never more than the cells changed so far.
    EXPECT_LE(terminal.placed.size(), 50u) << x;
  }
  EXPECT_GT(small_steps, 0);
  // A change of most of the screen sends the whole screen again.
  screen.filled_box(0, 0, 639, 150);
  terminal.transmitted = 0;
  terminal.apply(presenter.update(screen.image(), 24));
  EXPECT_EQ(terminal.transmitted, 1);
  EXPECT_EQ(terminal.placed.size(), 1u);
  terminal.expect_shows(screen.image(), 24);
}

// A graph shown at 24 rows.
class KittyShown : public ::testing::Test {
 protected:
  // Leaves presenter and terminal agreeing on one whole-screen image, so each test's strings build
  // on that state.
  KittyShown() {
    test::draw_graph(screen);
    terminal.apply(presenter.update(screen.image(), 24));
  }
  GraphicsScreen screen;
  KittyPresenter presenter;
  Terminal terminal;
};

TEST_F(KittyShown, ABlinkingCursorMarkIsTakenAwayAndPlacedAgain) {
  std::size_t on_bytes = 0;
  for (int flip = 0; flip < 6; ++flip) {
    screen.write_at(23, 44, flip % 2 ? " " : "_");
    terminal.transmitted = terminal.placed_again = 0;
    std::string step = presenter.update(screen.image(), 24);
    terminal.apply(step);
    terminal.expect_shows(screen.image(), 24);
    if (flip % 2) {
      // Off: the small image goes, the whole-screen picture shows the cell again.
      EXPECT_EQ(terminal.transmitted + terminal.placed_again, 0) << flip;
      EXPECT_EQ(terminal.placed.size(), 1u);
    } else {
      // On: sent once, then placed again from what the terminal keeps.
      EXPECT_EQ(terminal.transmitted, flip == 0 ? 1 : 0) << flip;
      EXPECT_EQ(terminal.placed_again, flip == 0 ? 0 : 1) << flip;
      if (flip > 0) on_bytes = step.size();
    }
  }
  // Placing a kept image needs no payload, so the command stays this short.
  EXPECT_LT(on_bytes, 64u);
}

TEST_F(KittyShown, RemoveDeletesEveryImageSentAndForgetSendsAllAgain) {
  for (int flip = 0; flip < 3; ++flip) {
    screen.write_at(23, 44 + flip, "x");
    terminal.apply(presenter.update(screen.image(), 24));
  }
  terminal.apply(presenter.remove());
  EXPECT_TRUE(terminal.images.empty());
  EXPECT_TRUE(terminal.placed.empty());
  // Nothing is left to delete after the first call, so the second gives no command.
  EXPECT_EQ(presenter.remove(), "");

  terminal.apply(presenter.update(screen.image(), 24));
  terminal.expect_shows(screen.image(), 24);
  // forget() sends nothing, so the terminal still holds the old picture here. The next update must
  // send all of it anew and put it in the old one's place, or two images would be held.
  presenter.forget();
  terminal.apply(presenter.update(screen.image(), 25));
  EXPECT_EQ(terminal.images.size(), 1u);
  terminal.expect_shows(screen.image(), 25);
}

// An answer counts when it says OK and its id is exactly 31, wherever i stands among the keys; 310
// must not match by its first digits. A reply of another kind, such as the device attributes, is a
// no. For base64 one byte gives two = and two bytes give one.
TEST(Kitty, TheQuestionAndItsAnswer) {
  EXPECT_TRUE(kitty::offered_by("\x1b_Gi=31;OK\x1b\\"));
  EXPECT_TRUE(kitty::offered_by("\x1b_Gs=1,i=31;OK\x1b\\"));
  EXPECT_FALSE(kitty::offered_by("\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\"));
  EXPECT_FALSE(kitty::offered_by("\x1b_Gi=310;OK\x1b\\"));
  EXPECT_FALSE(kitty::offered_by("\x1b[?62;4c"));
  EXPECT_EQ(kitty::base64("Ma"), "TWE=");
  EXPECT_EQ(kitty::base64("Man"), "TWFu");
  EXPECT_EQ(kitty::base64("M"), "TQ==");
}

}  // namespace
}  // namespace vela
