// The table of pixel protocols (pixel_presenter.h): kitty's first, since a
// terminal that offers both shows the same pixels from far fewer bytes.
#include <array>

#include "platform/kitty.h"
#include "platform/sixel.h"

namespace vela {
namespace {

// The sixel form's answer is the device attributes, asked in any case.
const std::array<PixelProtocol, 2> protocols = {{
    {"kitty", kitty::question, kitty::offered_by,
     [](CellSize) -> std::unique_ptr<PixelPresenter> { return std::make_unique<KittyPresenter>(); }},
    {"sixel", "", sixel::offered_by,
     [](CellSize cell) -> std::unique_ptr<PixelPresenter> { return std::make_unique<SixelPresenter>(cell); }},
}};

}  // namespace

std::span<const PixelProtocol> pixel_protocols() { return protocols; }

}  // namespace vela
