#pragma once
// What the fuzz targets share: a program directory of their own for the
// process (with a driver data disk folder), files written into it from an
// input, and a check that stops the run on a broken property.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "domain/driver_disk.h"
#include "platform/error.h"
#include "platform/headless_platform.h"

namespace vela::fuzz {

// The program directory, made at the first call and removed at exit; its
// DRIVERS folder is the driver data disk "DRIVERS\".
const std::filesystem::path& program_dir();
// A headless platform on the program directory, made once.
HeadlessPlatform& platform();
// Writes bytes to a file of the program directory ("VELA-DA3", "DRIVERS/FILE1").
void put_file(std::string_view name, std::string_view bytes);
void remove_file(std::string_view name);
// The driver data disk DRIVERS\ with `file` of it holding `bytes`.
driver_disk::DriverDisk disk_with(std::string_view file, std::string_view bytes);

inline std::string_view bytes_of(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace vela::fuzz

// A property every input must keep; a broken one is a crash for the fuzzer.
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)
