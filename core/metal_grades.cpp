// SPDX-License-Identifier: MIT
#include "core/metal_grades.h"

namespace tirval {
namespace {

using enum GradeGroup;

// Densities are float literals on purpose: each is held as the nearest 32-bit value.
constexpr GradeCatalogue catalogue{{
    {"C1", "М1, М2, М3", Copper, 8.92F},
    {"C2", "БрАЖ9-4, БрАМц9-2", Copper, 7.6F},
    {"C3", "БрАЖМц10-3-1,5", Copper, 7.5F},
    {"C4", "БрАЖН10-4-4", Copper, 7.7F},
    {"C5", "БрКМц3-1", Copper, 8.47F},
    {"C6", "БрОЦС5-5-5, БрОЦ4-3", Copper, 8.84F},
    {"C7", "БрОФ7-0,2", Copper, 8.6F},
    {"C8", "БрОФ6,5-0,15", Copper, 8.8F},
    {"C9", "БрБ2", Copper, 8.2F},
    {"C10", "Л63", Copper, 8.4F},
    {"C11", "ЛС59-1, ЛО62", Copper, 8.45F},
    {"C12", "ЛЖМц59-1-1", Copper, 8.5F},
    {"C13", "Л68", Copper, 8.6F},
    {"C14", "А5, АД0, АД31", Aluminium, 2.71F},
    {"C15", "АВ, АД33", Aluminium, 2.7F},
    {"C16", "АМг2", Aluminium, 2.69F},
    {"C17", "АМг3", Aluminium, 2.66F},
    {"C18", "АМг5", Aluminium, 2.65F},
    {"C19", "АМг6, 1561", Aluminium, 2.64F},
    {"C20", "АМц, АМцС", Aluminium, 2.73F},
    {"C21", "АК4", Aluminium, 2.77F},
    {"C22", "АК4-1", Aluminium, 2.8F},
    {"C23", "Д16", Aluminium, 2.77F},
    {"C24", "В95", Aluminium, 2.85F},
    {"C25", "Д1, АК6", Aluminium, 2.8F},
    {"C26", "1105", Aluminium, 2.8F},
    {"C27", "ВТ1-0", Titanium, 4.505F},
    {"C28", "ОТ4", Titanium, 4.514F},
    {"C29", "ОТ4-0", Titanium, 4.555F},
    {"C30", "ОТ4-1", Titanium, 4.555F},
    {"C31", "ВТ5", Titanium, 4.401F},
    {"C32", "ВТ5-1", Titanium, 4.424F},
    {"C33", "ВТ6", Titanium, 4.455F},
    {"C34", "ВТ3-1", Titanium, 4.505F},
    {"C35", "ВТ8", Titanium, 4.523F},
    {"C36", "ВТ9", Titanium, 4.514F},
    {"C37", "ВТ14", Titanium, 4.523F},
    {"C38", "ВТ20", Titanium, 4.583F},
    {"C39", "ВТ22", Titanium, 4.707F},
}};

}  // namespace

// The table is constexpr, so it exists before any dynamic initialisation and the reference stays
// valid for the whole run. Its size is fixed by gradeCount: a surplus row does not compile, but a
// missing one leaves a last entry with empty texts and density 0.
const GradeCatalogue& gradeCatalogue() { return catalogue; }

// Flags and rows are matched by position alone, flag 0 with C1 and flag 38 with C39, so moving a
// row changes which density a flag selects.
float selectDensity(const GradeFlags& selected) {
    // Left at 0, the density makes the length formulas fail with ZeroDensity for ordinary sizes,
    // while the weight formulas succeed with 0.
    float density = 0.0F;
    for (std::size_t n = 0; n < gradeCount; ++n) {
        if (selected[n]) {
            // No break here, so a later flag overwrites an earlier one: C1 and C14 together give
            // 2.71, not 8.92.
            density = catalogue[n].density;
        }
    }
    return density;
}

}  // namespace tirval
