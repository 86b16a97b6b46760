#pragma once
// The two screens a program shares for its data disk as a whole: the
// questions before a new data disk is made, and the free space of the disk.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "console/screen_parts.h"
#include "platform/file_system.h"

namespace vela {

class Session;

// The questions before a new data disk. The warning ends with the yes/no
// question on its last row, answered at `answer_column` of that row.
struct NewDiskQuestions {
  std::span<const CenteredLine> warning;
  int answer_column;
  std::span<const CenteredLine> insert;  // the request to insert the disk
};

// The warning and its question, then (on Y) the warning rows blanked and the
// request to insert the disk with the wait for Enter. True when the user went
// on through both; Escape, N or n leave.
bool confirm_new_data_disk(Session& s, const NewDiskQuestions& q);

// The free-space screen of a data disk.
struct FreeSpaceScreen {
  std::string_view escape_text;
  std::string_view storage_line;  // row 6, column 17
  std::string_view drive_line;    // row 8, column 20
  // Checks that the disk is a data disk and measures its free bytes.
  std::function<std::uintmax_t()> free_bytes;
};

// The drive number a location names: its first letter when the second
// character is a colon (A = 1, lower case as upper), else 0 (the default).
int drive_number(std::string_view location);

// The free bytes shown for a data location: those of the file system holding
// the folder the location names, else those of its drive; 0 when the drive is
// not there either.
std::uintmax_t location_free_bytes(const FileSystem& files, std::string_view location);

// "Read Free Disk Space": the request to insert the disk and the result box,
// the wait, then the figure in the box and the wait again.
void show_free_space(Session& s, const FreeSpaceScreen& screen);

}  // namespace vela
