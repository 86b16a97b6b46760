#pragma once
// A headless program directory with the graphics mode selected, a session of
// the design program's editor and the graph state, and pixel helpers.
#include <gtest/gtest.h>

#include "console/session.h"
#include "platform/graphics_screen.h"
#include "support/graph_pixels.h"
#include "support/program_dir.h"
#include "system_design/graph_screen.h"

namespace vela::system_design::test_support {

using vela::test::every;

class GraphTest : public ::testing::Test, public vela::test::GraphPixels {
 protected:
  GraphTest() {
    s.config() = vela::test::sample_configuration();
    p.select_graphics_mode();
  }
  GraphicsScreen& screen() { return p.graphics(); }
  const GraphicsScreen& pixels() const override { return p.graphics(); }

  vela::test::ProgramDir dir;
  HeadlessPlatform p{dir.path()};
  Session s{p, EditorVariant::hooked};
  GraphState g;
};

}  // namespace vela::system_design::test_support
