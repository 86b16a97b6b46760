#pragma once
// What a subcommand works with: its arguments (after the subcommand words)
// and the three standard streams.
#include <iosfwd>
#include <span>
#include <string>

namespace vela::cli {

struct Context {
  std::span<const std::string> args;
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
  bool err_is_terminal = false;
  // Prints "vela: " and a message on one line of the error stream.
  void report(const std::string& message) const;
};

// The subcommands; each returns the exit status or throws Failure.
int run_curves(const Context& c);
int run_drivers(const Context& c);
int run_graph(const Context& c);
int run_response(const Context& c);
int run_start(const Context& c);

}  // namespace vela::cli
