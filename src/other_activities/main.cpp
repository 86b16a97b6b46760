#include "other_activities/other_activities.h"
#include "platform/program_main.h"

int main() { return vela::run_on_terminal("VELA-8", vela::other_activities::run); }
