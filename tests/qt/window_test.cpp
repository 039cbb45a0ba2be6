// SPDX-License-Identifier: MIT
#include <QFontInfo>
#include <QPushButton>

#include <map>

#include "layout_oracle.h"
#include "tests/support/messages.h"
#include "window_fixture.h"

namespace tirval::testing {
namespace {

using MainWindowLayout = WindowTest;

// Compares every control's visibility with the table, then repeats the six hidden names as
// literals, so a wrong edit to the table's flags fails here too.
TEST_F(MainWindowLayout, StartsInTheStartState) {
    for (const ExpectedControl& e : expectedLayout) EXPECT_EQ(shown(e.name), e.visible) << e.name;
    for (const char* hidden : {"T3", "L3", "L6", "L7", "L8", "L10"}) EXPECT_FALSE(shown(hidden));
    int selected = 0;
    for (QRadioButton* b : top()->findChildren<QRadioButton*>()) selected += b->isChecked() ? 1 : 0;
    // Three is one button for each of F1, F2 and F3; with the next check, it means that no button
    // besides O1, B1 and C1 is checked.
    EXPECT_EQ(selected, 3);
    EXPECT_TRUE(option("O1")->isChecked() && option("B1")->isChecked() && option("C1")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), w("O1"));
    for (const char* b : {"T1", "T2", "T3", "T4"}) EXPECT_TRUE(textOf(b).isEmpty());
    EXPECT_TRUE(textOf("Text1").startsWith(' '));
    EXPECT_TRUE(qobject_cast<QLabel*>(w("L2"))->text().startsWith(' '));
    EXPECT_EQ(qobject_cast<QLabel*>(w("L0"))->text(),
              "Выберете расчет веса или расчет длины, форму и марку металла, введите данные и "
              "нажмите кнопку \"ВЫЧИСЛИТЬ\"");
}

TEST_F(MainWindowLayout, FontsResolveToTheirPixelSizes) {
    // Pixels are points × 96 / 72, so 9.75 gives 13 and 21.75 gives 29. The keys are multiples of
    // 0.25, which a double holds exactly, so lookup by equality works; at() throws for a size not
    // listed here.
    const std::map<double, int> pixels{{9.75, 13}, {12, 16}, {15.75, 21}, {18, 24},
                                       {21.75, 29}, {24, 32}, {36, 48}};
    for (const ExpectedControl& e : expectedLayout) {
        // QFontInfo describes the font actually matched, whereas QFont would only echo the
        // request.
        const QFontInfo info(w(e.name)->font());
        EXPECT_EQ(info.pixelSize(), pixels.at(e.points)) << e.name;
        EXPECT_EQ(info.bold(), e.bold) << e.name;
    }
    // Arial is Liberation Sans here, metric-compatible, with Cyrillic letters.
    EXPECT_TRUE(QFontInfo(w("C1")->font()).family().contains("Liberation Sans") ||
                QFontInfo(w("C1")->font()).family() == "Arial");
}

TEST_F(MainWindowLayout, BannerAndReadOutUseTheDialogBackground) {
    const QPalette standard = top()->palette();
    EXPECT_EQ(box("Text1")->palette().color(QPalette::Base), standard.color(QPalette::Window));
    EXPECT_EQ(box("Text1")->palette().color(QPalette::Text), standard.color(QPalette::Highlight));
    EXPECT_EQ(box("T4")->palette().color(QPalette::Base), standard.color(QPalette::Window));
    EXPECT_EQ(box("T4")->palette().color(QPalette::Text), standard.color(QPalette::Text));
    // T1 keeps the ordinary Base colour, which shows that the recolouring is not applied to every
    // box.
    EXPECT_EQ(box("T1")->palette().color(QPalette::Base), standard.color(QPalette::Base));
}

TEST_F(MainWindowLayout, OverlappingControlsStackAsListed) {
    // C6 reaches 9 px into C19; C19 lies above it.
    QWidget* f3 = w("F3");
    // C19 starts at pixel (208, 168) in F3 and C6 ends at x = 216, so (212, 176) lies in both.
    const QPoint inOverlap = w("C19")->geometry().topLeft() + QPoint(4, 8);
    ASSERT_TRUE(w("C6")->geometry().contains(inOverlap));
    EXPECT_EQ(f3->childAt(inOverlap), w("C19"));
    // Label4 lies under F3 and over L2, each overlap one pixel high.
    const QRect label4 = w("Label4")->geometry();
    // QRect::bottom() is top + height - 1: 56 + 25 - 1 = 80, which is F3's first pixel row.
    const QPoint overF3(label4.center().x() + 100, label4.bottom());
    ASSERT_TRUE(w("F3")->geometry().contains(overF3));
    QWidget* atF3 = top()->childAt(overF3);
    // childAt returns the innermost widget, so a child of F3 at this point also proves that F3 is
    // above.
    EXPECT_TRUE(atF3 == f3 || f3->isAncestorOf(atF3));
    const QPoint overL2(label4.center().x(), label4.top());
    ASSERT_TRUE(w("L2")->geometry().contains(overL2));
    EXPECT_EQ(top()->childAt(overL2), w("Label4"));
}

TEST_F(MainWindowLayout, InstructionWrapsAndFitsItsBox) {
    auto* l0 = qobject_cast<QLabel*>(w("L0"));
    EXPECT_TRUE(l0->wordWrap());
    // The height the wrapped text needs at the label's present width must not exceed the height
    // the label has.
    EXPECT_LE(l0->heightForWidth(l0->width()), l0->height());
}

TEST_F(MainWindowLayout, ResizingMovesNothing) {
    std::map<QString, QRect> before;
    for (const ExpectedControl& e : expectedLayout) before[QString::fromUtf8(e.name)] = w(e.name)->geometry();
    // Grows the window, maximizes it, then shrinks it below its contents; processEvents lets
    // pending layout work run before the geometries are compared.
    top()->resize(1400, 900);
    top()->showMaximized();
    QApplication::processEvents();
    top()->resize(300, 200);
    QApplication::processEvents();
    for (const auto& [name, rect] : before) EXPECT_EQ(w(name.toUtf8().constData())->geometry(), rect) << name.toStdString();
    // 12375 twips / 15 = 825, wider than the 821-pixel client area, so the banner must not be cut
    // to the window.
    EXPECT_EQ(w("Text1")->width(), 825);
}

TEST_F(MainWindowLayout, BoxesAreNamedByTheirCaptions) {
    EXPECT_EQ(w("T1")->accessibleName(), "ДЛИНА, мм");
    EXPECT_EQ(w("T2")->accessibleName(), "ДИАМЕТР, мм");
    EXPECT_EQ(w("T4")->accessibleName(), "ВЕС, кг");
    // Changing mode swaps the captions of T1 and T4; changing shape renames T2 and brings T3 into
    // use.
    clickOption("O2");
    clickOption("B2");
    EXPECT_EQ(w("T1")->accessibleName(), "ВЕС, кг");
    EXPECT_EQ(w("T2")->accessibleName(), "ТОЛЩИНА, мм");
    EXPECT_EQ(w("T3")->accessibleName(), "ШИРИНА, мм");
    EXPECT_EQ(w("T4")->accessibleName(), "ДЛИНА, мм");
}

}  // namespace
}  // namespace tirval::testing
