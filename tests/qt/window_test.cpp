#include <QFontInfo>
#include <QPushButton>

#include <map>

#include "layout_oracle.h"
#include "tests/support/messages.h"
#include "window_fixture.h"

namespace tirval::testing {
namespace {

using MainWindowLayout = WindowTest;

TEST_F(MainWindowLayout, StartsInTheStartState) {
    for (const ExpectedControl& e : expectedLayout) EXPECT_EQ(shown(e.name), e.visible) << e.name;
    for (const char* hidden : {"T3", "L3", "L6", "L7", "L8", "L10"}) EXPECT_FALSE(shown(hidden));
    int selected = 0;
    for (QRadioButton* b : top()->findChildren<QRadioButton*>()) selected += b->isChecked() ? 1 : 0;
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
    const std::map<double, int> pixels{{9.75, 13}, {12, 16}, {15.75, 21}, {18, 24},
                                       {21.75, 29}, {24, 32}, {36, 48}};
    for (const ExpectedControl& e : expectedLayout) {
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
    EXPECT_EQ(box("T1")->palette().color(QPalette::Base), standard.color(QPalette::Base));
}

TEST_F(MainWindowLayout, OverlappingControlsStackAsListed) {
    // C6 reaches 9 px into C19; C19 lies above it.
    QWidget* f3 = w("F3");
    const QPoint inOverlap = w("C19")->geometry().topLeft() + QPoint(4, 8);
    ASSERT_TRUE(w("C6")->geometry().contains(inOverlap));
    EXPECT_EQ(f3->childAt(inOverlap), w("C19"));
    // Label4 lies under F3 and over L2, each overlap one pixel high.
    const QRect label4 = w("Label4")->geometry();
    const QPoint overF3(label4.center().x() + 100, label4.bottom());
    ASSERT_TRUE(w("F3")->geometry().contains(overF3));
    QWidget* atF3 = top()->childAt(overF3);
    EXPECT_TRUE(atF3 == f3 || f3->isAncestorOf(atF3));
    const QPoint overL2(label4.center().x(), label4.top());
    ASSERT_TRUE(w("L2")->geometry().contains(overL2));
    EXPECT_EQ(top()->childAt(overL2), w("Label4"));
}

TEST_F(MainWindowLayout, TabVisitsGroupsAtTheirSelectionThenTheBoxes) {
    auto tabCycle = [&](Qt::KeyboardModifiers mods) {
        std::vector<QString> seen;
        for (int i = 0; i < 10; ++i) {
            seen.push_back(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
        }
        return seen;
    };
    EXPECT_EQ(tabCycle({}), (std::vector<QString>{"O1", "B1", "C1", "T1", "T2", "T4", "Command1", "Text1", "O1", "B1"}));

    // Select another grade and shape with the mouse: Tab now enters at them, and T3 joins.
    clickOption("C20");
    clickOption("B3");
    w("O1")->setFocus();
    EXPECT_EQ(tabCycle({}), (std::vector<QString>{"O1", "B3", "C20", "T1", "T2", "T3", "T4", "Command1", "Text1", "O1"}));
    w("O1")->setFocus();
    EXPECT_EQ(tabCycle(Qt::ShiftModifier),
              (std::vector<QString>{"O1", "Text1", "Command1", "T4", "T3", "T2", "T1", "C20", "B3", "O1"}));
}

// From the first box back, each group is entered at its selected button, before any button of
// it has had the focus.
TEST_F(MainWindowLayout, ShiftTabFromTheFirstBoxEntersEachGroupAtItsSelection) {
    QTest::mouseClick(w("T1"), Qt::LeftButton, {}, w("T1")->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), w("T1"));
    std::vector<QString> seen;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        seen.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(seen, (std::vector<QString>{"C1", "B1", "O1"}));
}

// Tab enters an option group at its selected button, however it was selected.
TEST_F(MainWindowLayout, TabEntersTheGradeGroupAtTheButtonSelectedWithTheMouse) {
    clickOption("C20");
    w("O1")->setFocus();
    // O1, then the shape group at B1, then the grade group at C20, then T1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w("B1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w("C20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w("T1"));
}

TEST_F(MainWindowLayout, TabEntersTheGradeGroupAtTheButtonSelectedWithTheArrows) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w("C1"));
    QTest::keyClick(w("C1"), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), w("C3"));
    EXPECT_TRUE(option("C3")->isChecked());
    EXPECT_FALSE(option("C1")->isChecked());

    // Away to T1 and back: the group is entered at C3 from either side.
    QTest::keyClick(w("C3"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w("T1"));
    QTest::keyClick(w("T1"), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w("C3"));
    QTest::keyClick(w("C3"), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w("B1"));
    QTest::keyClick(w("B1"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w("C3"));
}

// A selection that never took the focus moves the group's Tab entry too.
TEST_F(MainWindowLayout, TabEntersTheGradeGroupAtAButtonSelectedWithoutFocus) {
    option("C20")->setChecked(true);
    option("B3")->setChecked(true);
    ASSERT_EQ(QApplication::focusWidget(), w("O1"));
    QTest::keyClick(w("O1"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w("B3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w("C20"));
}

TEST_F(MainWindowLayout, OneGradeGroupAcrossThreeColumnsAndSeparateFrames) {
    clickOption("C27");
    EXPECT_TRUE(option("C27")->isChecked());
    EXPECT_FALSE(option("C1")->isChecked());
    clickOption("O2");
    EXPECT_TRUE(option("O2")->isChecked() && !option("O1")->isChecked());
    EXPECT_TRUE(option("B1")->isChecked() && option("C27")->isChecked());
    clickOption("B3");
    EXPECT_TRUE(option("O2")->isChecked() && option("C27")->isChecked());
}

TEST_F(MainWindowLayout, EnterAndEscapeDoNothing) {
    type("T1", "1000");
    type("T2", "10");
    QTest::keyClick(box("T2"), Qt::Key_Return);
    QTest::keyClick(box("T2"), Qt::Key_Enter);
    QTest::keyClick(box("T2"), Qt::Key_Escape);
    EXPECT_TRUE(textOf("T4").isEmpty());
    EXPECT_TRUE(top()->isVisible());
    auto* command = qobject_cast<QPushButton*>(w("Command1"));
    EXPECT_FALSE(command->isDefault() || command->autoDefault());
}

TEST_F(MainWindowLayout, InstructionWrapsAndFitsItsBox) {
    auto* l0 = qobject_cast<QLabel*>(w("L0"));
    EXPECT_TRUE(l0->wordWrap());
    EXPECT_LE(l0->heightForWidth(l0->width()), l0->height());
}

TEST_F(MainWindowLayout, ResizingMovesNothing) {
    std::map<QString, QRect> before;
    for (const ExpectedControl& e : expectedLayout) before[QString::fromUtf8(e.name)] = w(e.name)->geometry();
    top()->resize(1400, 900);
    top()->showMaximized();
    QApplication::processEvents();
    top()->resize(300, 200);
    QApplication::processEvents();
    for (const auto& [name, rect] : before) EXPECT_EQ(w(name.toUtf8().constData())->geometry(), rect) << name.toStdString();
    EXPECT_EQ(w("Text1")->width(), 825);
}

TEST_F(MainWindowLayout, ReadOutAndBannerStayEditable) {
    type("T4", "заметка");
    type("Text1", " свой текст");
    EXPECT_EQ(textOf("T4"), "заметка");
    EXPECT_EQ(textOf("Text1"), " свой текст");
    // The next calculation replaces what was typed into the read-out.
    type("T1", "1000");
    type("T2", "10");
    EXPECT_EQ(press(), "");
    EXPECT_EQ(textOf("T4"), "0,7005679");
    EXPECT_EQ(textOf("Text1"), " свой текст");
}

TEST_F(MainWindowLayout, BoxesAreNamedByTheirCaptions) {
    EXPECT_EQ(w("T1")->accessibleName(), "ДЛИНА, мм");
    EXPECT_EQ(w("T2")->accessibleName(), "ДИАМЕТР, мм");
    EXPECT_EQ(w("T4")->accessibleName(), "ВЕС, кг");
    clickOption("O2");
    clickOption("B2");
    EXPECT_EQ(w("T1")->accessibleName(), "ВЕС, кг");
    EXPECT_EQ(w("T2")->accessibleName(), "ТОЛЩИНА, мм");
    EXPECT_EQ(w("T3")->accessibleName(), "ШИРИНА, мм");
    EXPECT_EQ(w("T4")->accessibleName(), "ДЛИНА, мм");
}

using Press = WindowTest;

TEST_F(Press, FillsTheReadOut) {
    type("T1", "1000");
    type("T2", "10");
    EXPECT_EQ(press(), "");
    EXPECT_EQ(textOf("T4"), "0,7005679");
    clickOption("O2");
    EXPECT_EQ(press(), "");
    EXPECT_EQ(textOf("T4"), "1427413,4");
    clickOption("C14");
    clickOption("O1");
    EXPECT_EQ(press(), "");
    EXPECT_EQ(textOf("T4"), "0,21284069");
}

TEST_F(Press, FailureIsToldAndTheWindowGoesOn) {
    type("T1", "1000");
    type("T2", "10");
    ASSERT_EQ(press(), "");
    const QString result = textOf("T4");

    type("T2", "десять");
    EXPECT_EQ(press(), messages::notANumberDiameter);
    EXPECT_EQ(textOf("T4"), result);
    EXPECT_EQ(top()->focusWidget(), w("T2"));
    EXPECT_EQ(textOf("T2"), "десять");

    clickOption("O2");
    type("T1", "5");
    type("T2", "0");
    EXPECT_EQ(press(), messages::zeroDiameter);
    EXPECT_EQ(textOf("T4"), result);
    EXPECT_EQ(top()->focusWidget(), w("T2"));

    type("T1", "");
    type("T2", "10");
    EXPECT_EQ(press(), messages::emptyWeight);
    EXPECT_EQ(top()->focusWidget(), w("T1"));
    EXPECT_TRUE(top()->isVisible());

    type("T1", "1");
    EXPECT_EQ(press(), "");
    EXPECT_EQ(textOf("T4"), "1427,4135");
}

}  // namespace
}  // namespace tirval::testing
