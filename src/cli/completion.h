#pragma once
// What the shells' completion scripts ask vela for (vela --complete WORD...):
// the words of the command line after "vela", the last being the word under
// the cursor (empty at a blank). The answer is one line per candidate that
// begins with that word, "word<TAB>description" (the description may be
// missing), and the line ":files" or ":dirs" where the shell should offer
// the names of files or of folders. For a word "--name=part" the candidates
// are the values of --name that begin with "part", without the "--name=".
#include <span>
#include <string>

#include "cli/help_model.h"

namespace vela::cli {

std::string completions(const help::Tool& tool, std::span<const std::string> words);

}  // namespace vela::cli
