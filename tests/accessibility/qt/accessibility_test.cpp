// SPDX-License-Identifier: MIT
// What a keyboard or screen-reader user meets in Qt's own terms: the read-out without a border,
// the Toggle action switching the captions and the boxes' names, an arrow from an unselected
// button, the grade buttons' descriptions and order, the mode frame's name, and the result
// spoken after a press.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/accessibility.h"
#include "window_driver.h"

namespace tirval::testing {
namespace {

using QtAccessibility = WindowTest;

QAccessibleInterface* accessible(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

// An option button is a radio button that a screen reader can toggle, checked as it is selected,
// and not labelled by its frame, which Orca would otherwise speak before each button the arrows
// reach (Qt can tell it no group to suppress that by).
TEST_F(QtAccessibility, AnOptionButtonIsNotLabelledByItsFrame) {
    for (const char* name : {"B2", "O1", "C14"}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* b = accessible(window->control(name));
        EXPECT_EQ(b->role(), QAccessible::RadioButton);
        EXPECT_TRUE(b->state().checkable);
        EXPECT_EQ(b->relations(QAccessible::Label).size(), 0);
        ASSERT_NE(b->actionInterface(), nullptr);
        EXPECT_TRUE(b->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    }
    QAccessibleInterface* b2 = accessible(window->control("B2"));
    EXPECT_EQ(b2->text(QAccessible::Name), "ЛИСТ (ЛЕНТА)");
    EXPECT_FALSE(b2->state().checked);
    b2->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(b2->state().checked);
    EXPECT_TRUE(window->shown("T3"));
}

// The read-out and the banner are in the Tab order (the tests of every front end walk it), and
// drawn without a border.
TEST_F(QtAccessibility, BannerAndReadOutHaveNoBorder) {
    EXPECT_FALSE(window->box("T4")->hasFrame());
    EXPECT_FALSE(window->box("Text1")->hasFrame());
    EXPECT_TRUE(window->box("T1")->hasFrame());
}

// Toggle through accessibility switches the captions as a click does.
TEST_F(QtAccessibility, ToggleActionSwitchesCaptions) {
    window->selectByAccessibilityAction("O2");
    window->selectByAccessibilityAction("B2");
    EXPECT_TRUE(window->shown("L3"));
    EXPECT_FALSE(window->shown("L4"));
    EXPECT_TRUE(window->shown("L10"));
    EXPECT_TRUE(window->shown("L6"));
    EXPECT_TRUE(window->shown("L7"));
    EXPECT_TRUE(window->shown("T3"));
    EXPECT_EQ(window->control("T4")->accessibleName(), "ДЛИНА, мм");
}

TEST_F(QtAccessibility, ArrowFromAnUnselectedButtonMovesOnlyTheFocus) {
    window->click("C20");
    window->focus("C21");
    window->key(Key::Down);
    EXPECT_EQ(QApplication::focusWidget(), window->control("C22"));
    EXPECT_TRUE(window->option("C20")->isChecked());
    EXPECT_FALSE(window->option("C22")->isChecked());
}

// The grades are described by their column, the read-out by what it holds.
TEST_F(QtAccessibility, GradesAreDescribedByTheirColumnAndTheModeFrameIsNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"C1", "МЕДЬ, БРОНЗА, ЛАТУНЬ"}, {"C13", "МЕДЬ, БРОНЗА, ЛАТУНЬ"}, {"C14", "АЛЮМИНИЙ"},
        {"C20", "АЛЮМИНИЙ"}, {"C27", "ТИТАН"}, {"C39", "ТИТАН"},
        {"T4", "результат последнего вычисления"}, {"T1", ""},
    };
    for (const auto& [name, heading] : cases) {
        EXPECT_EQ(accessible(window->control(name))->text(QAccessible::Description), heading) << name;
    }
    EXPECT_EQ(accessible(window->control("O1"))->text(QAccessible::Description), "");
    EXPECT_EQ(accessible(window->control("F1"))->text(QAccessible::Name), "ВИД РАСЧЕТА");
    EXPECT_EQ(accessible(window->control("F1"))->role(), QAccessible::Grouping);
    EXPECT_EQ(accessible(window->control("F2"))->text(QAccessible::Name), "ФОРМА");
    EXPECT_EQ(accessible(window->control("F3"))->text(QAccessible::Name), "МАРКА МЕТАЛЛА");
}

// The grade frame's children, to a screen reader: the headings, then each column from top to
// bottom, whatever the stacking (which puts C15 and C20 after C26 among Qt's children).
TEST_F(QtAccessibility, GradeFrameChildrenFollowTheScreen) {
    QAccessibleInterface* f3 = accessible(window->control("F3"));
    std::vector<QString> seen;
    for (int i = 0; i < f3->childCount(); ++i) seen.push_back(f3->child(i)->object()->objectName());
    std::vector<QString> expected{"Label1", "Label2", "Label3"};
    for (int n = 1; n <= 39; ++n) expected.push_back(QStringLiteral("C%1").arg(n));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(f3->child(17)->text(QAccessible::Name), "АВ, АД33");  // C15, after «А5, АД0, АД31»
    EXPECT_EQ(f3->child(22)->text(QAccessible::Name), "АМц, АМцС");  // C20
    EXPECT_EQ(f3->indexOfChild(accessible(window->control("C26"))), 28);
    // The stacking itself is kept: C19 lies over the right end of C6.
    const QPoint overlap = window->control("C19")->geometry().topLeft() + QPoint(2, 8);
    EXPECT_EQ(window->control("F3")->childAt(overlap), window->control("C19"));
}

// The line a screen reader speaks of a box, built as Orca builds it: the text of each run of
// attributes, from each offset to the end of the run that covers it, run after run.
QString lineFromAttributeRuns(QAccessibleTextInterface* text) {
    QString line;
    const int count = text->characterCount();
    for (int offset = 0; offset < count;) {
        int start = 0;
        int end = 0;
        text->attributes(offset, &start, &end);
        line += text->text(std::max(start, offset), end);
        offset = std::max(end, offset + 1);
    }
    return line;
}

// Every number of the read-out, and a box's text, is spoken whole: the runs of attributes cover
// the whole line, whatever the offset asked for (Qt's own interface gives an empty run, and the
// line loses its last character). The text and the selection stay what the box holds.
TEST_F(QtAccessibility, ABoxIsHandedOverWholeByItsAttributeRuns) {
    const char* const numbers[] = {"0,7005679", "0", "-3,399193E+38", "1684,1969"};
    for (const char* number : numbers) {
        SCOPED_TRACE(number);
        window->type("T4", number);
        window->focus("T4");
        window->box("T4")->selectAll();
        QAccessibleTextInterface* text = accessible(window->control("T4"))->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(lineFromAttributeRuns(text), number);
        const int count = static_cast<int>(QString::fromUtf8(number).size());
        for (int offset : {0, count - 1, count}) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            EXPECT_EQ(std::pair(start, end), std::pair(0, count)) << "at " << offset;
        }
        int start = -1;
        int end = -1;
        EXPECT_EQ(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(0, count));
        EXPECT_EQ(accessible(window->control("T4"))->text(QAccessible::Value), number);
    }
    window->type("T1", "");
    EXPECT_EQ(lineFromAttributeRuns(accessible(window->control("T1"))->textInterface()), "");
    // Still an editable text to screen readers, whose writes go through the box.
    QAccessibleInterface* t1 = accessible(window->control("T1"));
    EXPECT_EQ(t1->role(), QAccessible::EditableText);
    EXPECT_TRUE(t1->state().editable);
    ASSERT_NE(t1->editableTextInterface(), nullptr);
    t1->editableTextInterface()->insertText(0, "12,5");
    EXPECT_EQ(window->text("T1"), "12,5");
}

// The top window is a window to assistive technologies (a frame, over AT-SPI), named by its
// title, and hands over its controls in reading order, whatever their stacking.
TEST_F(QtAccessibility, TheWindowIsAFrameThatListsItsControlsInReadingOrder) {
    QAccessibleInterface* frame = accessible(window->top());
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), window->top()->windowTitle());
    std::vector<QString> seen;
    for (int i = 0; i < frame->childCount(); ++i) seen.push_back(frame->child(i)->object()->objectName());
    const std::vector<QString> expected{"Text1", "L2", "Label4", "L0", "F1", "F2", "F3", "L4", "L3", "T1",
                                        "L5", "L6", "T2", "L7", "L8", "T3", "Command1", "L9", "L10", "T4"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(frame->indexOfChild(accessible(window->control("T1"))), 9);
    EXPECT_EQ(accessible(window->control("T1"))->parent()->object(), window->top());
}

// The banner is named by the address it starts with, not by what is typed into it.
TEST_F(QtAccessibility, TheBannerIsNamedByItsAddress) {
    EXPECT_EQ(accessible(window->control("Text1"))->text(QAccessible::Name), "www.tirval.example");
    window->type("Text1", "заметка");
    EXPECT_EQ(accessible(window->control("Text1"))->text(QAccessible::Name), "www.tirval.example");
    EXPECT_EQ(accessible(window->control("Text1"))->text(QAccessible::Value), "заметка");
}

// After each switch each box is named by its caption, and a hidden box by nothing. (That a
// screen reader is told each change once, and only then, is checked over AT-SPI, which the
// offscreen platform lacks: with no bridge Qt sends no accessibility events.)
TEST_F(QtAccessibility, EachSwitchRenamesTheBoxesAndAHiddenBoxHasNoName) {
    struct Step {
        const char* click;
        const char *t1, *t2, *t3, *t4;
    };
    const Step steps[] = {
        {"O2", "ВЕС, кг", "ДИАМЕТР, мм", "", "ДЛИНА, мм"},
        {"B2", "ВЕС, кг", "ТОЛЩИНА, мм", "ШИРИНА, мм", "ДЛИНА, мм"},
        {"B3", "ВЕС, кг", "ДИАМЕТР, мм", "ТОЛЩИНА СТЕНКИ, мм", "ДЛИНА, мм"},
        {"O1", "ДЛИНА, мм", "ДИАМЕТР, мм", "ТОЛЩИНА СТЕНКИ, мм", "ВЕС, кг"},
        {"B1", "ДЛИНА, мм", "ДИАМЕТР, мм", "", "ВЕС, кг"},
    };
    EXPECT_EQ(accessible(window->control("T3"))->text(QAccessible::Name), "");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.click);
        window->click(step.click);
        EXPECT_EQ(accessible(window->control("T1"))->text(QAccessible::Name), step.t1);
        EXPECT_EQ(accessible(window->control("T2"))->text(QAccessible::Name), step.t2);
        EXPECT_EQ(accessible(window->control("T3"))->text(QAccessible::Name), step.t3);
        EXPECT_EQ(accessible(window->control("T4"))->text(QAccessible::Name), step.t4);
    }
}

// The window's notifications that are showing, as a screen reader finds them.
std::vector<QString> notifications(QWidget* window) {
    std::vector<QString> said;
    QAccessibleInterface* top = accessible(window);
    for (int i = 0; i < top->childCount(); ++i) {
        QAccessibleInterface* c = top->child(i);
        if (c->role() == QAccessible::Notification && !c->state().invisible) said.push_back(c->text(QAccessible::Name));
    }
    return said;
}

struct ShowCount : QObject {
    int count = 0;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Show) ++count;
        return false;
    }
};

// The offscreen platform has no accessibility bridge, so no assistive technology is ever active:
// the tests of the notification have it made all the same.
struct Announcing {
    Announcing() { qt::announceWithoutAssistiveTechnology(true); }
    ~Announcing() { qt::announceWithoutAssistiveTechnology(false); }
    Announcing(const Announcing&) = delete;
    Announcing& operator=(const Announcing&) = delete;
};

// The result is told in a notification of the window; the focus stays on the button. (Orca
// speaking it is checked over AT-SPI, which the offscreen platform lacks.)
TEST_F(QtAccessibility, PressNotifiesTheResultWithItsCaption) {
    const Announcing announcing;
    window->type("T1", "1000");
    window->type("T2", "10");
    EXPECT_EQ(notifications(window->top()), std::vector<QString>{});
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(QApplication::focusWidget(), window->control("Command1"));
    EXPECT_EQ(notifications(window->top()), std::vector<QString>{"ВЕС, кг 0,7005679"});

    // The same result again is shown afresh, which is what a screen reader speaks.
    QObject* note = nullptr;
    for (int i = 0; i < accessible(window->top())->childCount(); ++i) {
        QAccessibleInterface* child = accessible(window->top())->child(i);
        if (child->role() == QAccessible::Notification) note = child->object();
    }
    ASSERT_NE(note, nullptr);
    ShowCount shows;
    note->installEventFilter(&shows);
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(shows.count, 1);
    EXPECT_EQ(notifications(window->top()), std::vector<QString>{"ВЕС, кг 0,7005679"});

    window->click("O2");
    window->focus("Command1");
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(notifications(window->top()), std::vector<QString>{"ДЛИНА, мм 1427413,4"});
    EXPECT_EQ(QApplication::focusWidget(), window->control("Command1"));
}

// Once spoken, the notification is hidden: a screen reader walking the window later finds no
// old result in it.
TEST_F(QtAccessibility, TheNotificationIsHiddenOnceSpoken) {
    const Announcing announcing;
    qt::setNotificationShownFor(20);
    window->type("T1", "1000");
    window->type("T2", "10");
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(notifications(window->top()), std::vector<QString>{"ВЕС, кг 0,7005679"});
    EXPECT_TRUE(QTest::qWaitFor([this] { return notifications(window->top()).empty(); }, 2000));
    qt::setNotificationShownFor(qt::notificationShownForDefault);
}

// A switch that renames boxes has their new names told once, in a notification shown afresh,
// wherever the focus is; a switch to the state there already, or one that renames no box that
// is shown, tells nothing.
TEST_F(QtAccessibility, ASwitchTellsTheNewNamesOnce) {
    const Announcing announcing;
    struct Step {
        const char* click;
        const char* told;  // null: nothing shown afresh
    };
    const Step steps[] = {
        {"B2", "ТОЛЩИНА, мм. ШИРИНА, мм"},
        {"B2", nullptr},
        {"O2", "ВЕС, кг. ДЛИНА, мм"},
        {"O2", nullptr},
        {"B3", "ДИАМЕТР, мм. ТОЛЩИНА СТЕНКИ, мм"},
        {"B1", nullptr},  // only the third box, which is hidden, is renamed
        {"C14", nullptr},
        {"O1", "ДЛИНА, мм. ВЕС, кг"},
    };
    window->focus("T2");
    ShowCount shows;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.click);
        QObject* note = window->top()->findChild<QWidget*>(QStringLiteral("tirvalNotification"));
        if (note != nullptr) note->installEventFilter(&shows);
        shows.count = 0;
        window->selectByAccessibilityAction(step.click);
        if (step.told == nullptr) {
            EXPECT_EQ(shows.count, 0);
            continue;
        }
        EXPECT_EQ(notifications(window->top()), std::vector<QString>{QString::fromUtf8(step.told)});
        if (note != nullptr) {
            EXPECT_EQ(shows.count, 1);
        }
    }
    EXPECT_EQ(QApplication::focusWidget(), window->control("T2"));
}

// With no assistive technology active, a press shows no notification at all.
TEST_F(QtAccessibility, PressWithoutAssistiveTechnologyNotifiesNothing) {
    ASSERT_FALSE(QAccessible::isActive());
    window->type("T1", "1000");
    window->type("T2", "10");
    EXPECT_EQ(window->press(), "");
    EXPECT_EQ(window->box("T4")->text(), "0,7005679");
    EXPECT_EQ(notifications(window->top()), std::vector<QString>{});
}

TEST_F(QtAccessibility, FailedPressNotifiesNothing) {
    const Announcing announcing;
    window->type("T1", "1000");
    window->type("T2", "десять");
    EXPECT_NE(window->press(), "");
    EXPECT_EQ(notifications(window->top()), std::vector<QString>{});
}

}  // namespace
}  // namespace tirval::testing
