#pragma once
// The Filter Network Design menu and its five calculators.

namespace vela {
class Session;
}

namespace vela::crossover {

struct Network;

void filter_network_menu(Session& s);
// One calculator, from empty fields until the user leaves it.
void run_filter_calculator(Session& s, const Network& network);

}  // namespace vela::crossover
