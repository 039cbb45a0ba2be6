// SPDX-License-Identifier: MIT
// The yardstick for a press on the Qt window: a window of the main window's size with a line
// edit at T4's place and a push button at Command1's, in their fonts, T4 without its frame and
// on the window's colour; two radio buttons at the places of the grade buttons C1 and C2 (the
// first checked), and two line edits at the places of the input boxes T1 and T2, so that a click
// on a grade, or into a box to type, moves the focus, the check and the cursor as in the program.
// A click on the button sets the line edit's text, two texts in turn.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <string_view>

#include "ui/layout_table.h"

namespace {

const tirval::ControlRecord& record(std::string_view name) {
    for (const tirval::ControlRecord& r : tirval::layoutTable()) {
        if (r.name == name) return r;
    }
    return tirval::layoutTable().front();
}

// At the control's place in the window: a frame's control inside its frame.
void place(QWidget* w, const tirval::ControlRecord& r) {
    const int p = tirval::twipsPerPixel;
    int left = r.left, top = r.top;
    if (!r.container.empty()) {
        left += record(r.container).left;
        top += record(r.container).top;
    }
    w->setGeometry(left / p, top / p, r.width / p, r.height / p);
    QFont font(QString::fromLatin1(tirval::fontFace.data(), static_cast<qsizetype>(tirval::fontFace.size())));
    font.setPointSizeF(r.points);
    font.setBold(r.bold);
    w->setFont(font);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    const tirval::FormRecord& form = tirval::mainForm();
    window.resize(form.clientWidth / tirval::twipsPerPixel, form.clientHeight / tirval::twipsPerPixel);
    auto* readOut = new QLineEdit(&window);
    place(readOut, record("T4"));
    readOut->setFrame(false);
    QPalette palette = readOut->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    readOut->setPalette(palette);
    auto* button = new QPushButton(QStringLiteral("ВЫЧИСЛИТЬ"), &window);
    place(button, record("Command1"));
    button->setAutoDefault(false);
    for (const std::string_view name : {"C1", "C2"}) {
        const tirval::ControlRecord& r = record(name);
        auto* grade = new QRadioButton(QString::fromUtf8(r.caption.data(), static_cast<qsizetype>(r.caption.size())), &window);
        place(grade, r);
        grade->setChecked(r.selected);
    }
    for (const std::string_view name : {"T1", "T2"}) place(new QLineEdit(&window), record(name));
    bool odd = false;
    QObject::connect(button, &QPushButton::clicked, readOut, [readOut, &odd] {
        readOut->setText(odd ? QStringLiteral("0,7005679") : QStringLiteral("0,7040707"));
        odd = !odd;
    });
    window.show();
    return QApplication::exec();
}
