// SPDX-License-Identifier: MIT
// What std::terminate calls in the Windows program: abort. The C++ run time's own handler writes
// the exception's type to the standard error first, which a windowed program does not have; this
// definition, found before the run time's, keeps that one out of the static program, and with it
// the demangler that names the type (some 45 KB).
//
// Likewise the functions through which the standard library throws its own exceptions
// (std::length_error and the like, std::bad_alloc from a container): the program catches none of
// them, so each would reach std::terminate, without unwinding, and end the program there. These
// definitions end it at once instead. They keep the run time's versions out, and with them the
// exception classes and their copy-on-write strings, each object file whole, as the linker keeps
// every function that has an unwind entry: 83 KB of the 32-bit program, 54 KB of the 64-bit one.
#include <bits/functexcept.h>

#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler();
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

namespace std {
void __throw_bad_exception() { std::abort(); }
void __throw_bad_alloc() { std::abort(); }
void __throw_bad_array_new_length() { std::abort(); }
void __throw_bad_cast() { std::abort(); }
void __throw_bad_typeid() { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_domain_error(const char*) { std::abort(); }
void __throw_invalid_argument(const char*) { std::abort(); }
void __throw_length_error(const char*) { std::abort(); }
void __throw_out_of_range(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
void __throw_runtime_error(const char*) { std::abort(); }
void __throw_range_error(const char*) { std::abort(); }
void __throw_overflow_error(const char*) { std::abort(); }
void __throw_underflow_error(const char*) { std::abort(); }
}  // namespace std
