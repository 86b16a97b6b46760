#include "platform/printer.h"

#include "platform/error.h"
#include "platform/text_files.h"

namespace vela {

void Printer::print_line(std::string_view text) {
  try {
    TextWriter out(fs_, report_file_name, true);
    out.write_line(text);
    out.close();
  } catch (const Error& e) {
    throw Error(e.code() == code::disk_full ? code::out_of_paper : code::device_fault, e.detail());
  }
}

}  // namespace vela
