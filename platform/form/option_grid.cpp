// SPDX-License-Identifier: MIT
#include "platform/form/option_grid.h"

#include <cstdlib>
#include <iterator>
#include <set>

namespace tirval {
namespace {

// Twice the height of a button's middle, to stay in whole twips.
int middle2(const ControlRecord& r) { return 2 * r.top + r.height; }

}  // namespace

std::size_t arrowTarget(std::span<const ControlRecord* const> buttons, std::size_t from,
                        ArrowKey key) {
    if (from >= buttons.size()) return from;
    const ControlRecord& here = *buttons[from];

    std::set<int> columns;
    bool oneRow = true;
    for (const ControlRecord* b : buttons) {
        if (!columns.insert(b->left).second) oneRow = false;
    }
    const bool oneColumn = columns.size() == 1;
    if (oneRow && key == ArrowKey::Up) key = ArrowKey::Left;
    if (oneRow && key == ArrowKey::Down) key = ArrowKey::Right;
    if (oneColumn && key == ArrowKey::Left) key = ArrowKey::Up;
    if (oneColumn && key == ArrowKey::Right) key = ArrowKey::Down;

    std::size_t best = from;
    if (key == ArrowKey::Up || key == ArrowKey::Down) {
        // The nearest button of the same column above (Up) or below (Down).
        const bool down = key == ArrowKey::Down;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const ControlRecord& b = *buttons[i];
            if (b.left != here.left || i == from) continue;
            if (down ? b.top <= here.top : b.top >= here.top) continue;
            if (best == from || (down ? b.top < buttons[best]->top : b.top > buttons[best]->top)) {
                best = i;
            }
        }
        return best;
    }

    // The neighbouring column to the left or right, then its button nearest in height.
    const auto it = columns.find(here.left);
    int column = 0;
    if (key == ArrowKey::Right) {
        auto next = std::next(it);
        if (next == columns.end()) return from;
        column = *next;
    } else {
        if (it == columns.begin()) return from;
        column = *std::prev(it);
    }
    int bestDistance = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ControlRecord& b = *buttons[i];
        if (b.left != column) continue;
        const int distance = std::abs(middle2(b) - middle2(here));
        if (best == from || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace tirval
