#include "crossover/form.h"

namespace vela::crossover {

void run_form_screen(Session& s, const FormScreen& screen) {
  draw_calculator_screen(s, screen.title, screen.escape_text, screen.schematic);
  run_form(s, screen.form);
}

}  // namespace vela::crossover
