// SPDX-License-Identifier: MIT
// A library that is not Windows' own, built under the name of one (oleacc.dll) into the folder of
// the test that looks for it: what someone could leave beside the program.
#include <windows.h>

extern "C" __declspec(dllexport) int plantedLibrary() { return 1; }
