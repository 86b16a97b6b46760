#include "system_design/graph_saves.h"

#include <exception>

#include "platform/dos_names.h"
#include "platform/error.h"
#include "shared/error_screen.h"
#include "shared/graph_disk.h"
#include "shared/graph_image.h"
#include "shared/session.h"
#include "system_design/readout.h"

namespace vela::system_design {
namespace {

constexpr std::string_view saving_temporary = "Saving Present Response Graph in TEMPORARY File...     ";

}  // namespace

std::string_view graph_extension(SystemType type, GraphKind kind) {
  bool sealed = type == SystemType::sealed;
  if (kind == GraphKind::response) return sealed ? ".GSR" : ".GVR";
  return sealed ? ".GSD" : ".GVD";
}

std::string graph_file_name(std::string_view location, std::string_view name, SystemType type,
                            GraphKind kind) {
  std::string file = std::string(name) + std::string(graph_extension(type, kind));
  if (!dos::is_valid_name(file)) throw Error(code::bad_file_name, file);
  return std::string(location) + file;
}

SaveResult save_named_graph(Session& s, std::string_view name, SystemType type, GraphKind kind) {
  const std::string& location = s.config().graph_data_location;
  try {
    FileSystem& files = s.platform().files();
    require_graph_disk(files, location);
    save_graph_image(files, graph_file_name(location, name, type, kind), s.platform().graphics());
    return SaveResult::saved;
  } catch (const std::exception& e) {
    switch (ask_try_again(s, failure_code(e))) {
      case RetryChoice::retry: return SaveResult::retry_name;
      case RetryChoice::give_up: return SaveResult::skipped;
      case RetryChoice::escape: break;
    }
    return SaveResult::escape;
  }
}

bool save_temporary_graph(Session& s, GraphState& g) {
  for (;;) {
    try {
      write_prompt(s, saving_temporary);
      hide_readout(s, g);
      save_graph_image(s.platform().files(), temporary_graph, s.platform().graphics());
      return true;
    } catch (const std::exception& e) {
      if (press_enter_to_retry(s, failure_code(e)) == RetryChoice::escape) return false;
    }
  }
}

bool load_temporary_graph(Session& s) {
  s.platform().graphics().clear();
  for (;;) {
    try {
      load_graph_image(s.platform().files(), temporary_graph, s.platform().graphics());
      s.platform().present();
      return true;
    } catch (const std::exception& e) {
      if (press_enter_to_retry(s, failure_code(e)) == RetryChoice::escape) return false;
    }
  }
}

}  // namespace vela::system_design
