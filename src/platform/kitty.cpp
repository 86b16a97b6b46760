/*
 * Turns successive frames of the graphics screen into kitty escape strings, which are returned for
 * the caller to send. An update compares the frame with shown_; it either sends the whole screen
 * again or handles the changed rectangles one by one, uncovering the first picture where that
 * suffices and laying a small image on top elsewhere. top_ names the uppermost image of a cell and
 * the visible counts in overlays_ follow from it, so the two change together; an image with no
 * visible cell moves to kept_. This state advances as if the returned text had reached the
 * terminal, in order and complete.
 */
#include "platform/kitty.h"

#include <algorithm>

#include "platform/image_pixels.h"
#include "platform/png_image.h"

namespace vela {
namespace {

// A multiple of 4, so that a cut never splits a base64 group: a full chunk carries 3072 bytes of
// data.
constexpr std::size_t chunk_bytes = 4096;    // of base64 text in one command
constexpr std::size_t max_overlays = 48;     // placed at once; then the whole screen again
constexpr std::size_t max_kept = 8;          // images kept on the terminal for placing again
constexpr int max_raw_cells = 16;            // small images are also tried as raw colours
constexpr std::size_t small_change = 512;    // bytes of a change sent without a look at the whole

std::string command(std::string_view keys, std::string_view payload = {}) {
  std::string out = "\x1b_G";
  out += keys;
  if (!payload.empty()) {
    out += ';';
    out += payload;
  }
  return out + "\x1b\\";
}

// The commands that send `data` with the keys, in chunks.
std::string transmit(const std::string& keys, std::string_view data) {
  const std::string text = kitty::base64(data);
  std::string out;
  // The test for i == 0 makes even empty data yield one command. The keys go with the first chunk
  // alone; 10000 characters leave as 4096, 4096 and 1808 with m=1, m=1 and m=0.
  for (std::size_t i = 0; i == 0 || i < text.size(); i += chunk_bytes) {
    const bool more = i + chunk_bytes < text.size();
    out += command((i == 0 ? keys + "," : std::string()) + (more ? "m=1" : "m=0"),
                   std::string_view(text).substr(i, chunk_bytes));
  }
  return out;
}

// Saves the cursor, moves it, and restores it after the body. The literals are split because a hex
// escape would swallow the digit that follows it.
std::string at_cell(int row, int col, const std::string& body) {
  return "\x1b" "7\x1b[" + std::to_string(row) + ';' + std::to_string(col) + 'H' + body + "\x1b" "8";
}

// C=1 keeps the cursor from moving and q=2 silences the terminal's replies, which would otherwise
// arrive among the keys. The fixed p=1 gives an image a single placement.
std::string placement_keys(std::uint32_t id, const CellRect& r, int z) {
  return "i=" + std::to_string(id) + ",p=1,q=2,C=1,c=" + std::to_string(r.cols) + ",r=" + std::to_string(r.rows) +
         ",z=" + std::to_string(z);
}

std::string delete_image(std::uint32_t id, bool data) {
  return command(std::string("a=d,d=") + (data ? "I" : "i") + ",i=" + std::to_string(id) + ",q=2");
}

// The packed pixel rows of the cells of r, 8 pixels a byte.
std::vector<std::uint8_t> rect_bits(const GraphicsImage& image, const CellRect& r) {
  std::vector<std::uint8_t> bits;
  bits.reserve(static_cast<std::size_t>(r.rows * 8 * r.cols));
  // Cells count from 1 and are 8 pixels high: a rectangle at row 3, one row high, covers pixel
  // rows 16 to 23. A cell is one byte wide, so r.cols bytes make a row.
  for (int y = (r.row - 1) * 8; y < (r.row - 1 + r.rows) * 8; ++y) {
    const std::size_t start = image_pixels::byte_at(y, r.col - 1);
    bits.insert(bits.end(), image.begin() + static_cast<std::ptrdiff_t>(start),
                image.begin() + static_cast<std::ptrdiff_t>(start + static_cast<std::size_t>(r.cols)));
  }
  return bits;
}

// The command that sends the picture of a rectangle and places it: as a
// PNG, or for a small one as zlib-compressed colours where that is shorter.
std::string send_picture(const std::vector<std::uint8_t>& bits, int width, int height, const std::string& place) {
  const std::size_t row_bytes = static_cast<std::size_t>(width / 8);
  std::string png = png::one_bit(width, height, [&](int y) { return &bits[static_cast<std::size_t>(y) * row_bytes]; });
  std::string best = transmit("a=T,f=100," + place, png);
  if (width * height <= max_raw_cells * 64) {
    std::string rgb;
    rgb.reserve(static_cast<std::size_t>(width * height * 3));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // The leftmost pixel is the highest bit: x = 10 is read from byte 1, shifted right by 5.
        bool on = (bits[static_cast<std::size_t>(y) * row_bytes + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
        rgb.append(3, on ? '\xFF' : '\0');
      }
    std::string raw = transmit("a=T,f=24,s=" + std::to_string(width) + ",v=" + std::to_string(height) + ",o=z," + place,
                               png::deflate(rgb));
    // Compares the finished commands, base64 and keys included, since that is what travels; a tie
    // keeps the PNG.
    if (raw.size() < best.size()) best = std::move(raw);
  }
  return best;
}

std::size_t cell_index(int row, int col) { return static_cast<std::size_t>((row - 1) * screen_cols + (col - 1)); }

}  // namespace

namespace kitty {

bool offered_by(std::string_view answer) {
  if (answer.size() < 5 || answer.substr(0, 3) != "\x1b_G" || answer.substr(answer.size() - 2) != "\x1b\\")
    return false;
  std::string_view body = answer.substr(3, answer.size() - 5);
  std::size_t semicolon = body.find(';');
  if (semicolon == std::string_view::npos || body.substr(semicolon + 1) != "OK") return false;
  std::string_view keys = body.substr(0, semicolon);
  // Compares complete keys between commas, so i=310 does not pass for i=31. At the last key find
  // gives npos, min turns it into the size, and start then steps past the end.
  for (std::size_t start = 0; start <= keys.size();) {
    std::size_t end = std::min(keys.find(',', start), keys.size());
    if (keys.substr(start, end - start) == "i=31") return true;
    start = end + 1;
  }
  return false;
}

std::string base64(std::string_view bytes) {
  static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes make 24 bits, read as four digits of 6; missing bytes count as zero and become
    // '='. "Ma" gives "TWE=".
    std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<std::uint8_t>(bytes[i + 2]);
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? digits[v & 63] : '=';
  }
  return out;
}

}  // namespace kitty

std::string KittyPresenter::update(const GraphicsImage& image, int rows) {
  rows = std::clamp(rows, 0, screen_rows);
  // Without a known picture, or with another height, there is nothing to compare against.
  if (!known_ || rows != rows_) return whole(image, rows);
  std::vector<CellRect> regions = changed_regions(image, shown_, rows);
  int area = 0;
  for (const CellRect& r : regions) area += r.rows * r.cols;
  // More than half the cells changed means a full send: with 25 rows, 1000 cells may still go as
  // small images, 1001 may not.
  if (2 * area > rows * screen_cols || overlays_.size() + regions.size() > max_overlays) return whole(image, rows);
  // The change as small images, tried on a copy: where the whole screen
  // costs no more, it goes instead.
  KittyPresenter changed = *this;
  std::string out;
  for (const CellRect& r : regions)
    if (!changed.reveal(image, r, out)) out += changed.overlay(image, r);
  if (out.size() > small_change) {
    // Starts from the untouched state, not from `changed`, whose commands the terminal has not
    // received. A tie goes to the whole screen, which also clears the overlays.
    KittyPresenter again = *this;
    std::string all = again.whole(image, rows);
    if (all.size() <= out.size()) {
      *this = std::move(again);
      return all;
    }
  }
  *this = std::move(changed);
  // Set after the move, which brought in the copy's older shown_.
  shown_ = image;
  return out;
}

std::string KittyPresenter::whole(const GraphicsImage& image, int rows) {
  // Comes first because remove() resets the state, known_ included, that the lines below set anew.
  // With 0 rows the removal is all that is sent.
  std::string out = remove();
  if (rows > 0) {
    std::string png = png::one_bit(graphics_width, rows * 8, [&](int y) {
      return &image[image_pixels::byte_at(y, 0)];
    });
    out += at_cell(1, 1, transmit("a=T,f=100," + placement_keys(kitty::screen_image_id, {1, 1, rows, screen_cols}, 0), png));
    sent_ = true;
  }
  base_ = shown_ = image;
  top_.fill(0);
  z_ = 0;
  rows_ = rows;
  known_ = true;
  return out;
}

bool KittyPresenter::reveal(const GraphicsImage& image, const CellRect& r, std::string& out) {
  // Both checks come before any change, so on false the state and `out` are untouched and the
  // caller can lay an overlay instead.
  for (int row = r.row; row < r.row + r.rows; ++row)
    for (int col = r.col; col < r.col + r.cols; ++col)
      if (image_pixels::cell_differs(image, base_, row, col)) return false;
  // An overlay reaching outside r cannot be taken away without uncovering cells there.
  for (const Overlay& o : overlays_)
    if (o.rect.overlaps(r) && !r.contains(o.rect)) return false;
  for (auto it = overlays_.begin(); it != overlays_.end();) {
    if (!r.contains(it->rect)) {
      ++it;
      continue;
    }
    out += hide(*it);
    it = overlays_.erase(it);
  }
  for (int row = r.row; row < r.row + r.rows; ++row)
    for (int col = r.col; col < r.col + r.cols; ++col) top_[cell_index(row, col)] = 0;
  return true;
}

std::string KittyPresenter::overlay(const GraphicsImage& image, const CellRect& r) {
  std::vector<std::uint8_t> pixels = rect_bits(image, r);
  std::string out;
  std::uint32_t id = 0;
  // Position does not matter, just size and pixels, so a picture can return at another place.
  auto kept = std::find_if(kept_.begin(), kept_.end(), [&](const Overlay& k) {
    return k.rect.rows == r.rows && k.rect.cols == r.cols && k.pixels == pixels;
  });
  if (kept != kept_.end()) {
    id = kept->id;
    // Out of kept_ before cover() runs, as hiding others there may free all the kept images.
    kept_.erase(kept);
    out = at_cell(r.row, r.col, command("a=p," + placement_keys(id, r, ++z_)));
  } else {
    id = new_id();
    out = at_cell(r.row, r.col, send_picture(pixels, r.cols * 8, r.rows * 8, placement_keys(id, r, ++z_)));
  }
  // The covered images are hidden after the new one is placed, so that what lies beneath does not
  // flash through.
  cover(id, r, out);
  overlays_.push_back({id, r, r.rows * r.cols, std::move(pixels)});
  return out;
}

void KittyPresenter::cover(std::uint32_t id, const CellRect& r, std::string& out) {
  for (int row = r.row; row < r.row + r.rows; ++row)
    for (int col = r.col; col < r.col + r.cols; ++col) {
      std::uint32_t& top = top_[cell_index(row, col)];
      if (top != 0) {
        auto below = std::find_if(overlays_.begin(), overlays_.end(), [&](const Overlay& o) { return o.id == top; });
        // Counts down one cell at a time: a two-cell image loses its first cell and stays, loses
        // its second and is hidden.
        if (below != overlays_.end() && --below->visible == 0) {
          out += hide(*below);
          overlays_.erase(below);
        }
      }
      top = id;
    }
}

// Moves `o` into kept_, so the caller must erase the emptied entry from overlays_.
std::string KittyPresenter::hide(Overlay& o) {
  std::string out = delete_image(o.id, false);
  kept_.push_back(std::move(o));
  // Freeing an image's data frees, in kitty, that of every image no
  // placement shows: all the kept ones go.
  if (kept_.size() > max_kept) {
    out += delete_image(kept_.front().id, true);
    kept_.clear();
  }
  return out;
}

std::uint32_t KittyPresenter::new_id() {
  auto in_use = [&](std::uint32_t id) {
    auto same = [&](const Overlay& o) { return o.id == id; };
    return std::any_of(overlays_.begin(), overlays_.end(), same) || std::any_of(kept_.begin(), kept_.end(), same);
  };
  do {
    // Ids run from 1001 to 101000 and then start over; those still held are skipped, since sending
    // under such an id would replace its picture.
    last_id_ = last_id_ >= kitty::screen_image_id + 100000 ? kitty::screen_image_id + 1 : last_id_ + 1;
  } while (in_use(last_id_));
  return last_id_;
}

std::string KittyPresenter::remove() {
  std::string out;
  // forget() leaves sent_ alone, so the full send after it still clears the old images first.
  if (sent_) {
    // Every picture on the screen is one of ours: one command takes them
    // all, and the kept ones, which no placement shows, go one by one.
    out += command("a=d,d=A,q=2");
    for (const Overlay& o : kept_) out += delete_image(o.id, true);
  }
  overlays_.clear();
  kept_.clear();
  top_.fill(0);
  sent_ = false;
  known_ = false;
  return out;
}

}  // namespace vela
