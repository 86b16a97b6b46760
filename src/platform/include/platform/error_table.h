#pragma once
// The error table: every code the suite knows and its message. The named
// codes of error.h are looked up here by their message, so a name cannot
// stand for a code whose message says something else.
#include <string_view>

namespace vela {

struct ErrorEntry {
  int code;
  std::string_view message;
};

inline constexpr ErrorEntry error_table[] = {
    {1, "NEXT without FOR"},
    {2, "Syntax error"},
    {3, "RETURN without GOSUB"},
    {4, "Out of data"},
    {5, "Illegal function call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {8, "Undefined line number"},
    {9, "Subsript out of range"},
    {10, "Duplicate definition"},
    {11, "Division by zero"},
    {12, "Illegal direct"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {15, "String too long"},
    {16, "String formula too complex"},
    {17, "Can't continue"},
    {18, "Undefined user function"},
    {19, "No RESUME"},
    {20, "RESUME without error"},
    {22, "Missing operand"},
    {23, "Line buffer overflow"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {26, "FOR without NEXT"},
    {27, "Out of paper"},
    {29, "WHILE without WEND"},
    {30, "WEND without WHILE"},
    {50, "Field overflow"},
    {51, "Internal error"},
    {52, "Bad file number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk full"},
    {62, "Input past end"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {66, "Direct statement in file"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {69, "Communication buffer overflow"},
    {70, "Disk write protect"},
    {71, "Disk not ready"},
    {72, "Disk media error"},
    {73, "Advanced feature"},
    {74, "Rename across disks"},
    {75, "Path/file access error"},
    {76, "Path not found"},
    // The suite's own: a lock another copy of the suite kept past the wait.
    {77, "File held by another copy of VELA"},
};

// The code whose message this is; a message not in the table does not compile.
consteval int code_of(std::string_view message) {
  for (const ErrorEntry& e : error_table)
    if (e.message == message) return e.code;
  throw "not a message of the error table";
}

}  // namespace vela
