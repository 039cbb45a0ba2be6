// SPDX-License-Identifier: MIT
// Every caption of the window fits its control in the fonts installed on this machine: "Arial"
// must be Liberation Sans, whose letters are as wide as Arial's. Another face (a wider one where
// Liberation is missing) fails here rather than cutting captions off on the user's screen. So do
// the longest texts a result can have in the read-out.
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "layout_oracle.h"
#include "window_driver.h"

namespace tirval::testing {
namespace {

using Captions = WindowTest;

TEST_F(Captions, ArialIsLiberationSansInEveryControl) {
    for (const ExpectedControl& e : expectedLayout) {
        EXPECT_EQ(QFontInfo(window->control(e.name)->font()).family(), "Liberation Sans") << e.name;
    }
}

TEST_F(Captions, TheLongestResultTextsFitTheReadOut) {
    const QFontMetrics metrics(window->control("T4")->font());
    const int room = window->box("T4")->contentsRect().width() - 8;  // less the box's inner margins
    for (const char* text : {"-8,8888888E+38", "-1,17549435E-38", "-888888880000000",
                             "-0,0000888888888"}) {
        EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(text)), room) << text;
    }
}

// The width a one-line caption needs in the control's font.
int advance(QWidget* c, const QString& text) { return QFontMetrics(c->font()).horizontalAdvance(text); }

// Shows every caption of each combination of mode and shape, so that each label is checked.
TEST_F(Captions, EveryCaptionFitsItsControl) {
    for (const char* mode : {"O2", "O1"}) {
        for (const char* shape : {"B3", "B2", "B1"}) {
            window->click(mode);
            window->click(shape);
            for (const ExpectedControl& e : expectedLayout) {
                QWidget* c = window->control(e.name);
                if (c->isHidden()) continue;
                SCOPED_TRACE(std::string(e.name) + " with " + mode + ", " + shape);
                if (auto* label = qobject_cast<QLabel*>(c)) {
                    if (label->wordWrap()) {
                        EXPECT_LE(label->heightForWidth(label->contentsRect().width()), label->contentsRect().height());
                    } else {
                        EXPECT_LE(advance(c, label->text()), label->contentsRect().width());
                    }
                } else if (auto* button = qobject_cast<QRadioButton*>(c)) {
                    // The room beside the mark that the style gives the caption.
                    QStyleOptionButton option;
                    option.initFrom(button);
                    option.text = button->text();
                    const QRect room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
                    EXPECT_LE(advance(c, button->text()), room.width()) << button->text().toStdString();
                    EXPECT_LE(QFontMetrics(c->font()).height(), room.height());
                } else if (auto* frame = qobject_cast<QGroupBox*>(c)) {
                    EXPECT_LE(advance(c, frame->title()) + 16, frame->width());
                } else if (auto* push = qobject_cast<QPushButton*>(c)) {
                    EXPECT_LE(advance(c, push->text()), push->contentsRect().width() - 8);
                }
            }
        }
    }
}

}  // namespace
}  // namespace tirval::testing
