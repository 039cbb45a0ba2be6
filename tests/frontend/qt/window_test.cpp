// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

#include <map>

#include "layout_oracle.h"
#include "tests/support/messages.h"
#include "window_driver.h"

namespace tirval::testing {
namespace {

using MainWindowLayout = WindowTest;

TEST_F(MainWindowLayout, StartsInTheStartState) {
    for (const ExpectedControl& e : expectedLayout) EXPECT_EQ(window->shown(e.name), e.visible) << e.name;
    for (const char* hidden : {"T3", "L3", "L6", "L7", "L8", "L10"}) EXPECT_FALSE(window->shown(hidden));
    int selected = 0;
    for (QRadioButton* b : window->top()->findChildren<QRadioButton*>()) selected += b->isChecked() ? 1 : 0;
    EXPECT_EQ(selected, 3);
    EXPECT_TRUE(window->option("O1")->isChecked() && window->option("B1")->isChecked() && window->option("C1")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), window->control("O1"));
    for (const char* b : {"T1", "T2", "T3", "T4"}) EXPECT_TRUE(window->box(b)->text().isEmpty());
    EXPECT_TRUE(window->box("Text1")->text().startsWith(' '));
    EXPECT_TRUE(qobject_cast<QLabel*>(window->control("L2"))->text().startsWith(' '));
    EXPECT_EQ(qobject_cast<QLabel*>(window->control("L0"))->text(),
              "Выберете расчет веса или расчет длины, форму и марку металла, введите данные и "
              "нажмите кнопку \"ВЫЧИСЛИТЬ\"");
}

TEST_F(MainWindowLayout, FontsResolveToTheirPixelSizes) {
    const std::map<double, int> pixels{{9.75, 13}, {12, 16}, {15.75, 21}, {18, 24},
                                       {21.75, 29}, {24, 32}, {36, 48}};
    for (const ExpectedControl& e : expectedLayout) {
        const QFontInfo info(window->control(e.name)->font());
        EXPECT_EQ(info.pixelSize(), pixels.at(e.points)) << e.name;
        EXPECT_EQ(info.bold(), e.bold) << e.name;
    }
    // Arial is Liberation Sans here, metric-compatible, with Cyrillic letters.
    EXPECT_TRUE(QFontInfo(window->control("C1")->font()).family().contains("Liberation Sans") ||
                QFontInfo(window->control("C1")->font()).family() == "Arial");
}

TEST_F(MainWindowLayout, BannerAndReadOutUseTheDialogBackground) {
    const QPalette standard = window->top()->palette();
    EXPECT_EQ(window->box("Text1")->palette().color(QPalette::Base), standard.color(QPalette::Window));
    EXPECT_EQ(window->box("Text1")->palette().color(QPalette::Text), standard.color(QPalette::Highlight));
    EXPECT_EQ(window->box("T4")->palette().color(QPalette::Base), standard.color(QPalette::Window));
    EXPECT_EQ(window->box("T4")->palette().color(QPalette::Text), standard.color(QPalette::Text));
    EXPECT_EQ(window->box("T1")->palette().color(QPalette::Base), standard.color(QPalette::Base));
}

TEST_F(MainWindowLayout, OverlappingControlsStackAsListed) {
    // C6 reaches 9 px into C19; C19 lies above it.
    QWidget* f3 = window->control("F3");
    const QPoint inOverlap = window->control("C19")->geometry().topLeft() + QPoint(4, 8);
    ASSERT_TRUE(window->control("C6")->geometry().contains(inOverlap));
    EXPECT_EQ(f3->childAt(inOverlap), window->control("C19"));
    // Label4 lies under F3 and over L2, each overlap one pixel high.
    const QRect label4 = window->control("Label4")->geometry();
    const QPoint overF3(label4.center().x() + 100, label4.bottom());
    ASSERT_TRUE(window->control("F3")->geometry().contains(overF3));
    QWidget* atF3 = window->top()->childAt(overF3);
    EXPECT_TRUE(atF3 == f3 || f3->isAncestorOf(atF3));
    const QPoint overL2(label4.center().x(), label4.top());
    ASSERT_TRUE(window->control("L2")->geometry().contains(overL2));
    EXPECT_EQ(window->top()->childAt(overL2), window->control("Label4"));
}

TEST_F(MainWindowLayout, InstructionWrapsAndFitsItsBox) {
    auto* l0 = qobject_cast<QLabel*>(window->control("L0"));
    EXPECT_TRUE(l0->wordWrap());
    EXPECT_LE(l0->heightForWidth(l0->width()), l0->height());
}

TEST_F(MainWindowLayout, ResizingMovesNothing) {
    std::map<QString, QRect> before;
    for (const ExpectedControl& e : expectedLayout) before[QString::fromUtf8(e.name)] = window->control(e.name)->geometry();
    window->top()->resize(1400, 900);
    window->top()->showMaximized();
    QApplication::processEvents();
    window->top()->resize(300, 200);
    QApplication::processEvents();
    for (const auto& [name, rect] : before) EXPECT_EQ(window->control(name.toUtf8().constData())->geometry(), rect) << name.toStdString();
    EXPECT_EQ(window->control("Text1")->width(), 825);
}

TEST_F(MainWindowLayout, BoxesAreNamedByTheirCaptions) {
    EXPECT_EQ(window->control("T1")->accessibleName(), "ДЛИНА, мм");
    EXPECT_EQ(window->control("T2")->accessibleName(), "ДИАМЕТР, мм");
    EXPECT_EQ(window->control("T4")->accessibleName(), "ВЕС, кг");
    window->click("O2");
    window->click("B2");
    EXPECT_EQ(window->control("T1")->accessibleName(), "ВЕС, кг");
    EXPECT_EQ(window->control("T2")->accessibleName(), "ТОЛЩИНА, мм");
    EXPECT_EQ(window->control("T3")->accessibleName(), "ШИРИНА, мм");
    EXPECT_EQ(window->control("T4")->accessibleName(), "ДЛИНА, мм");
}

}  // namespace
}  // namespace tirval::testing
