#include "platform/program_main.h"

#include <iostream>

#include "platform/error.h"
#include "platform/terminal_platform.h"

namespace vela {

int run_on_terminal(std::string_view program_name, ProgramRun run) {
  std::unique_ptr<Platform> platform;
  try {
    platform = make_terminal_platform(program_name);
    if (!platform) return 2;
    run(*platform);
    return 0;
  } catch (const ReturnToSystem&) {
    return 0;
  } catch (const HandOver&) {
    return 0;
  } catch (const std::exception& e) {
    platform.reset();
    std::cerr << program_name << ": " << e.what() << '\n';
    return 70;
  }
}

}  // namespace vela
