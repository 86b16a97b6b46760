#pragma once
// The graphics screen through the kitty graphics protocol (kitty, WezTerm,
// Ghostty, Konsole): the screen's pixels go to the terminal as PNG images
// placed over the cell grid, which the terminal scales to the cells itself.
// The first picture is the whole screen; a change is a small image of its
// cells placed over them. A change back to what the first picture shows
// takes the small images away, and an image the terminal still holds (its
// placement deleted, its data kept) is placed again instead of sent again,
// so a blinking cursor costs little.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cell_regions.h"
#include "platform/pixel_presenter.h"

namespace vela {

namespace kitty {

// Asks whether the protocol is understood, with a one-pixel image the
// terminal checks and does not keep.
inline constexpr std::string_view question = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
// Whether the answer is the terminal's yes to the question.
bool offered_by(std::string_view answer);

std::string base64(std::string_view bytes);

// The image ids the presenter uses: the whole screen, then the small images.
inline constexpr std::uint32_t screen_image_id = 1000;

}  // namespace kitty

class KittyPresenter final : public PixelPresenter {
 public:
  std::string update(const GraphicsImage& image, int rows) override;
  void forget() override { known_ = false; }
  std::string remove() override;

 private:
  struct Overlay {
    std::uint32_t id;
    CellRect rect;
    int visible;                      // cells where it is the top image
    std::vector<std::uint8_t> pixels; // its picture, for placing it again
  };
  std::string whole(const GraphicsImage& image, int rows);
  std::string overlay(const GraphicsImage& image, const CellRect& r);
  // Takes overlays that lie within r off the terminal when under r the
  // whole-screen picture shows `image` again; false when it does not.
  bool reveal(const GraphicsImage& image, const CellRect& r, std::string& out);
  void cover(std::uint32_t id, const CellRect& r, std::string& out);
  std::string hide(Overlay& o);
  std::uint32_t new_id();

  GraphicsImage base_{};   // what the whole-screen picture shows
  GraphicsImage shown_{};  // what the terminal shows
  int rows_ = 0;
  bool known_ = false;
  bool sent_ = false;  // images of ours may be on the terminal
  std::vector<Overlay> overlays_;  // placed, lowest first
  std::vector<Overlay> kept_;      // on the terminal but not placed, newest last
  std::array<std::uint32_t, screen_rows * screen_cols> top_{};  // 0: the whole-screen picture
  std::uint32_t last_id_ = kitty::screen_image_id;
  int z_ = 0;
};

}  // namespace vela
