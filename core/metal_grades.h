// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tirval {

// The column of the grade frame in which a grade button stands.
enum class GradeGroup { Copper, Aluminium, Titanium };

// One grade option: its button, caption, column and density in g/cm³.
struct MetalGrade {
    std::string_view controlName;
    std::string_view caption;  // UTF-8
    GradeGroup group;
    float density;  // the nearest 32-bit value to the catalogue's decimal
};

inline constexpr std::size_t gradeCount = 39;

using GradeCatalogue = std::array<MetalGrade, gradeCount>;
using GradeFlags = std::array<bool, gradeCount>;

// The 39 grades in the order of their button numbers, C1 first.
const GradeCatalogue& gradeCatalogue();

// The density of the last flagged grade in catalogue order, or 0 when none is flagged.
float selectDensity(const GradeFlags& selected);

}  // namespace tirval
