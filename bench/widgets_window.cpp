// SPDX-License-Identifier: MIT
// The floor for the Qt window's start-up: the same 67 widgets of the same kinds, places, fonts,
// texts, frames and start state, made with plain Qt and nothing else: no handlers, no Tab or
// arrow rules, no names for screen readers, no length limit. What the program adds to this is its
// own cost.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <map>
#include <string_view>

#include "ui/layout_table.h"

namespace {

int px(int twips) { return twips / tirval::twipsPerPixel; }

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QWidget* make(const tirval::ControlRecord& r, QWidget* parent) {
    using tirval::ControlKind;
    const QString caption = qs(r.caption);
    switch (r.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(caption, parent);
            const Qt::Alignment horizontal = r.alignment == tirval::Alignment::Right    ? Qt::AlignRight
                                             : r.alignment == tirval::Alignment::Centre ? Qt::AlignHCenter
                                                                                        : Qt::AlignLeft;
            label->setAlignment(horizontal | Qt::AlignTop);
            label->setWordWrap(r.wordWrap);
            return label;
        }
        case ControlKind::TextBox: {
            auto* box = new QLineEdit(caption, parent);
            box->setFrame(r.border);
            return box;
        }
        case ControlKind::Frame: return new QGroupBox(caption, parent);
        case ControlKind::OptionButton: {
            auto* button = new QRadioButton(caption, parent);
            button->setChecked(r.selected);
            return button;
        }
        case ControlKind::PushButton: return new QPushButton(caption, parent);
    }
    return new QWidget(parent);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    const tirval::FormRecord& form = tirval::mainForm();
    window.resize(px(form.clientWidth), px(form.clientHeight));
    std::map<std::string_view, QWidget*> made;
    // The frames first, so that their buttons have a parent; the records list them before.
    for (const bool inFrame : {false, true}) {
        for (const tirval::ControlRecord& r : tirval::layoutTable()) {
            if (r.container.empty() == inFrame) continue;
            QWidget* w = make(r, inFrame ? made[r.container] : &window);
            w->setGeometry(px(r.left), px(r.top), px(r.width), px(r.height));
            QFont font(QString::fromLatin1(tirval::fontFace.data(), static_cast<qsizetype>(tirval::fontFace.size())));
            font.setPointSizeF(r.points);
            font.setBold(r.bold);
            w->setFont(font);
            if (!r.visible) w->hide();
            made[r.name] = w;
        }
    }
    window.show();
    return QApplication::exec();
}
