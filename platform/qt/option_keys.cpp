#include "platform/qt/option_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>
#include <optional>

#include "platform/option_grid.h"

namespace tirval::qt {
namespace {

std::optional<ArrowKey> arrowOf(int key) {
    switch (key) {
        case Qt::Key_Left: return ArrowKey::Left;
        case Qt::Key_Right: return ArrowKey::Right;
        case Qt::Key_Up: return ArrowKey::Up;
        case Qt::Key_Down: return ArrowKey::Down;
        default: return std::nullopt;
    }
}

class ArrowSteering : public QObject {
public:
    ArrowSteering(QObject* parent, std::vector<QRadioButton*> buttons, std::vector<ControlRecord> records)
        : QObject(parent), buttons_(std::move(buttons)), records_(std::move(records)) {
        for (const ControlRecord& r : records_) places_.push_back(&r);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const std::optional<ArrowKey> arrow = arrowOf(key->key());
        if (!arrow || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        const auto it = std::find(buttons_.begin(), buttons_.end(), watched);
        if (it == buttons_.end()) return false;
        QRadioButton* from = *it;
        QRadioButton* to = buttons_[arrowTarget(places_, static_cast<std::size_t>(it - buttons_.begin()), *arrow)];
        if (to != from) {
            const bool back = *arrow == ArrowKey::Left || *arrow == ArrowKey::Up;
            to->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            if (from->isChecked()) to->click();
        }
        return true;
    }

private:
    std::vector<QRadioButton*> buttons_;
    std::vector<ControlRecord> records_;
    std::vector<const ControlRecord*> places_;
};

}  // namespace

void steerArrowKeys(const std::vector<QRadioButton*>& buttons, const std::vector<ControlRecord>& records) {
    if (buttons.empty()) return;
    auto* steering = new ArrowSteering(buttons.front()->parentWidget(), buttons, records);
    for (QRadioButton* b : buttons) b->installEventFilter(steering);
}

}  // namespace tirval::qt
