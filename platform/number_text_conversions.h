// SPDX-License-Identifier: MIT
// What number_text_read.cpp and number_text_write.cpp share: which conversions between binary
// numbers and decimal digits they use. Not for the callers, who include number_text.h.
#pragma once

#include <cstdio>
#include <cstdlib>

// The Windows program converts between floating-point numbers and their decimals with the C run
// time's functions: MinGW-w64's (gdtoa), which, like std::to_chars and std::from_chars, round
// correctly both ways, nearest and ties to even, so they give the same digits and the same bits;
// the standard library's own conversions would bring some 200 KB of tables and code into the
// static program. Defining TIRVAL_C_RUNTIME_CONVERSIONS makes another build use them too, and
// TIRVAL_STANDARD_CONVERSIONS a Windows build use the standard library's, to compare the two.
#if defined(_WIN32) && !defined(TIRVAL_C_RUNTIME_CONVERSIONS) && !defined(TIRVAL_STANDARD_CONVERSIONS)
#define TIRVAL_C_RUNTIME_CONVERSIONS 1
#endif

namespace tirval::number_text {

#if defined(TIRVAL_C_RUNTIME_CONVERSIONS)
#if defined(_WIN32)
inline double readDouble(const char* text, char** end) { return __mingw_strtod(text, end); }
inline float readFloat(const char* text, char** end) { return __mingw_strtof(text, end); }
#define TIRVAL_SNPRINTF __mingw_snprintf
#else
inline double readDouble(const char* text, char** end) { return std::strtod(text, end); }
inline float readFloat(const char* text, char** end) { return std::strtof(text, end); }
#define TIRVAL_SNPRINTF std::snprintf
#endif
#endif

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace tirval::number_text
