#pragma once
// The manual pages, written in roff from the tool's help texts: vela(1)
// with every command and its options, and vela-COMMAND(1) for one command.
// The hand-written sections `extra` (roff) follow the generated ones.
#include <string>
#include <string_view>

#include "cli/help_model.h"

namespace vela::cli {

// `command` empty for vela(1); otherwise the page of that command. An
// unknown command is a std::invalid_argument.
std::string manual_page(const help::Tool& tool, std::string_view command, std::string_view extra,
                        std::string_view version);

}  // namespace vela::cli
