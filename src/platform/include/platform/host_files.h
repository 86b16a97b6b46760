#pragma once
// Host file operations shared within the platform layer (its file classes,
// and the terminal code writing to its descriptors).
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>

#include "platform/file_system.h"

namespace vela::host {

[[noreturn]] void fail_errno(int err, const std::filesystem::path& path);

// Opens the regular file at `path` with `flags` (O_RDONLY, O_RDWR, O_CREAT,
// ...) without following a link and without waiting: a link, a folder, a
// pipe or a device there fails with 75.
int open_regular(const std::filesystem::path& path, int flags, mode_t mode = 0644);
// The same in two steps for a caller that handles a failed open itself:
// try_open returns -1 with errno set; regular_descriptor checks what was
// opened (75, the descriptor closed).
int try_open(const std::filesystem::path& path, int flags, mode_t mode = 0644);
int regular_descriptor(int fd, const std::filesystem::path& path);

// Whether a descriptor is a regular file; closes it and fails with 75 if not.
void require_regular(int fd, const std::filesystem::path& path);

// Takes an advisory lock on an open file or folder, waiting up to `wait_ms`
// for another process to release it; 75 after that.
void lock(int fd, LockMode mode, int wait_ms, const std::filesystem::path& path);

// The permissions of a new file: 0644 less the process's mask.
mode_t new_file_mode();

// What stands at a name a file is about to replace: false for nothing, true
// for a regular file (its status in `st`); a link, folder or special file
// fails with 75, any other failure with its errno.
bool existing_regular(const std::filesystem::path& path, struct stat& st);

// Syncs a folder's entries; the errno of a failure, or 0. A folder that
// cannot be synced (EINVAL) still holds its names.
int sync_folder(const std::filesystem::path& folder);

// Writes all of `bytes` at the file position, retrying after interruptions.
// Returns 0 or the errno of the failure.
int write_fully(int fd, const char* bytes, std::size_t size);

}  // namespace vela::host
