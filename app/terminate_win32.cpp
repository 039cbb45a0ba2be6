// SPDX-License-Identifier: MIT
// What std::terminate calls in the Windows program: abort. The C++ run time's own handler writes
// the exception's type to the standard error first, which a windowed program does not have; this
// definition, found before the run time's, keeps that one out of the static program, and with it
// the demangler that names the type (some 45 KB).
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler();
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
