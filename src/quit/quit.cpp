#include "quit/quit.h"

#include <string>
#include <string_view>
#include <utility>

#include "console/error_screen.h"
#include "console/program.h"
#include "console/screen_frame.h"
#include "console/session.h"
#include "domain/configuration.h"
#include "domain/product_record.h"
#include "platform/error.h"
#include "platform/keys.h"

namespace vela::quit {
namespace {

// The maker block between the rules on rows 19 and 24. The address and the
// telephone number are placeholders, not real ones.
constexpr std::pair<int, std::string_view> maker_block[] = {
    {20, "ORBELLE"},
    {21, "Loudspeaker Design Software"},
    {22, "1 Example Lane, Sampleton EX1 0AA"},
    {23, "Telephone (555) 555-0142"},
};

constexpr ErrorScreenSettings error_settings{
    "Quit/Product ID", "Press ENTER or ESCAPE key to return to QUIT MENU", true, FrameVariant::quit};

void draw_quit_screen(Session& s, const ProductRecord& product) {
  draw_screen(s, FrameVariant::quit, "Quit/Product ID", "Main Menu");
  write_centered(s, 6, "Version Number: " + product.version);
  write_centered(s, 8, "Serial Number: " + product.serial);
  write_centered(s, 12, "Press ESCAPE key to return to MAIN MENU");
  write_centered(s, 14, "Press ENTER key to QUIT and return to DOS");
  for (auto [row, text] : maker_block) write_centered(s, row, text);
}

[[noreturn]] void quit_screen(Session& s, const ProductRecord& product) {
  draw_quit_screen(s, product);
  s.platform().discard_keys();
  for (;;) {
    int k = s.platform().poll_key();
    if (k == key::escape) hand_over(s, main_menu_program);
    if (k == key::enter) return_to_dos(s);
  }
}

}  // namespace

void run(Platform& platform) {
  Session s(platform, EditorVariant::standard);
  keep_running(s, error_settings, [&] {
    start_text_mode(s);
    ProductRecord product = read_product_record(platform);
    load_configuration(s);
    quit_screen(s, product);
  });
}

}  // namespace vela::quit
