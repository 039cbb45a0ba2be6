// SPDX-License-Identifier: MIT
#pragma once

namespace tirval {

// Which quantity is computed: Weight (mass from length, button O1) or Length (length from mass,
// button O2).
enum class CalcMode { Weight, Length };

// The cross-section: Bar (round bar or wire, B1), Sheet (sheet or strip, B2), Tube (round
// tube, B3).
enum class ProfileShape { Bar, Sheet, Tube };

}  // namespace tirval
