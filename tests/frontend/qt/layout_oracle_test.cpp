// SPDX-License-Identifier: MIT
// The built Qt window against the written-out layout: every control's place, container, font,
// caption and start state, the stacking of overlapping siblings and the Tab chain.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "layout_oracle.h"
#include "window_driver.h"

namespace tirval::testing {
namespace {

// The tests treat the expectedLayout table as the truth and hold the live widgets against it.
// Small helpers turn an entry's units, kind and alignment into Qt's terms, and the tests find the
// widgets by object name. Names, stacking and focus order are gathered from the window as whole
// lists and compared at once, so a missing, extra or swapped control fails as surely as a
// misplaced one.
int px(int twips) { return twips / twipsPerPixelAt96Dpi; }

// Each of the four numbers is converted on its own, and px drops any fraction. The place is
// relative to the container, as QWidget::geometry() is, so only rectangles of one container can be
// compared.
QRect expectedGeometry(const ExpectedControl& e) {
    return {px(e.left), px(e.top), px(e.width), px(e.height)};
}

// qobject_cast also accepts subclasses, and yields null for a null widget, which then is of no
// kind.
bool isKind(QWidget* w, ExpectedKind kind) {
    switch (kind) {
        case ExpectedKind::Label: return qobject_cast<QLabel*>(w) != nullptr;
        case ExpectedKind::TextBox: return qobject_cast<QLineEdit*>(w) != nullptr;
        case ExpectedKind::Frame: return qobject_cast<QGroupBox*>(w) != nullptr;
        case ExpectedKind::OptionButton: return qobject_cast<QRadioButton*>(w) != nullptr;
        case ExpectedKind::PushButton: return qobject_cast<QPushButton*>(w) != nullptr;
    }
    return false;
}

// The QAbstractButton branch serves option buttons and push buttons alike; a text box counts its
// text as its caption.
QString captionOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QLineEdit*>(w)) return b->text();
    if (auto* f = qobject_cast<QGroupBox*>(w)) return f->title();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

// Left shares the final return with values outside the enum. Only a horizontal flag comes back, so
// the caller must mask off the vertical ones before comparing.
Qt::Alignment horizontal(ExpectedAlignment a) {
    switch (a) {
        case ExpectedAlignment::Right: return Qt::AlignRight;
        case ExpectedAlignment::Centre: return Qt::AlignHCenter;
        case ExpectedAlignment::Left: break;
    }
    return Qt::AlignLeft;
}

// Labels and frames are left out, so their tab indexes play no part in the focus chain test.
bool takesFocus(ExpectedKind kind) {
    return kind == ExpectedKind::TextBox || kind == ExpectedKind::OptionButton ||
           kind == ExpectedKind::PushButton;
}

using LayoutOracle = WindowTest;

TEST_F(LayoutOracle, WindowHasItsNameSizeAndExactlyTheListedControls) {
    EXPECT_EQ(window->top()->objectName(), expectedWindowName);
    EXPECT_EQ(window->top()->windowTitle(), "Тирвал — вес и длина металлопроката");
    EXPECT_EQ(window->top()->size(), QSize(px(expectedClientWidth), px(expectedClientHeight)));
    // Guards the table itself: an entry dropped together with its control would leave the two name
    // lists equal.
    EXPECT_EQ(std::size(expectedLayout), 67U);

    std::vector<QString> expected;
    for (const ExpectedControl& e : expectedLayout) expected.emplace_back(e.name);
    std::vector<QString> built;
    // The search is recursive, so controls inside frames count too. Unnamed widgets and those
    // named qt_ are Qt's own helpers, not controls of the layout.
    for (QWidget* c : window->top()->findChildren<QWidget*>()) {
        if (!c->objectName().isEmpty() && !c->objectName().startsWith("qt_")) built.push_back(c->objectName());
    }
    // Creation order does not matter here, so both lists are sorted; duplicates stay in and make
    // the comparison fail.
    std::sort(expected.begin(), expected.end());
    std::sort(built.begin(), built.end());
    EXPECT_EQ(built, expected);
}

TEST_F(LayoutOracle, EveryControlStandsInItsPlaceWithItsFontAndCaption) {
    for (const ExpectedControl& e : expectedLayout) {
        SCOPED_TRACE(e.name);
        QWidget* c = window->control(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(isKind(c, e.kind));
        EXPECT_EQ(c->geometry(), expectedGeometry(e));
        ASSERT_NE(c->parentWidget(), nullptr);
        // An empty container name stands for the window itself.
        EXPECT_EQ(c->parentWidget()->objectName(), *e.container ? e.container : expectedWindowName);

        // QFont::family() gives the family asked for, not the face the system found for it, so
        // this holds whatever fonts are installed.
        EXPECT_EQ(c->font().family(), "Arial");
        // A font sized in pixels reports -1 here and so fails.
        EXPECT_EQ(c->font().pointSizeF(), e.points);
        EXPECT_EQ(c->font().bold(), e.bold);
        EXPECT_FALSE(c->font().italic() || c->font().underline() || c->font().strikeOut());

        const QString caption = captionOf(c);
        if (e.match == CaptionMatch::Exact) {
            EXPECT_EQ(caption, QString::fromUtf8(e.caption));
        } else {
            EXPECT_TRUE(caption.startsWith(QString::fromUtf8(e.caption))) << caption.toStdString();
        }
        if (auto* label = qobject_cast<QLabel*>(c)) {
            // The mask removes the vertical part: AlignRight with AlignVCenter compares as
            // AlignRight.
            EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, horizontal(e.alignment));
        }
        if (auto* box = qobject_cast<QLineEdit*>(c)) {
            EXPECT_FALSE(box->isReadOnly());
            EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
        }
    }
}

TEST_F(LayoutOracle, EveryControlStartsInItsState) {
    for (const ExpectedControl& e : expectedLayout) {
        SCOPED_TRACE(e.name);
        QWidget* c = window->control(e.name);
        ASSERT_NE(c, nullptr);
        // isHidden() tells the control's own state, whereas isVisible() would also be false for a
        // control whose frame is hidden.
        EXPECT_EQ(c->isHidden(), !e.visible);
        EXPECT_TRUE(c->isEnabled());
        if (auto* b = qobject_cast<QRadioButton*>(c)) {
            EXPECT_EQ(b->isChecked(), e.selected);
        }
    }
}

// Siblings of one container lie in the order of their stack numbers: the smallest number is the
// last child, drawn last and found first.
TEST_F(LayoutOracle, SiblingsStackByTheirNumbers) {
    // Keyed by std::string so that containers group by the text of their names, not by pointer;
    // the window's own children fall under the empty key.
    std::map<std::string, std::vector<const ExpectedControl*>> byContainer;
    for (const ExpectedControl& e : expectedLayout) byContainer[e.container].push_back(&e);
    for (auto& [container, members] : byContainer) {
        SCOPED_TRACE(container.empty() ? "window" : container);
        // Stack numbers 1, 3, 2 become 3, 2, 1, matching children(), which runs from the bottom
        // widget to the top one. Numbers must differ within a container, as std::sort leaves ties
        // in no fixed order.
        std::sort(members.begin(), members.end(),
                  [](const ExpectedControl* a, const ExpectedControl* b) { return a->stack > b->stack; });
        std::vector<QString> expected;
        for (const ExpectedControl* e : members) expected.emplace_back(e->name);
        QWidget* parent = container.empty() ? window->top() : window->control(container.c_str());
        std::vector<QString> built;
        for (QObject* o : parent->children()) {
            if (auto* c = qobject_cast<QWidget*>(o); c != nullptr && !c->objectName().isEmpty() &&
                                                     !c->objectName().startsWith("qt_")) {
                built.push_back(c->objectName());
            }
        }
        EXPECT_EQ(built, expected);
    }
}

// Wherever two shown siblings overlap, the one with the smaller stack number is found there.
TEST_F(LayoutOracle, OverlappingSiblingsShowTheUpperOne) {
    // Counts the pairs really compared, so that the test cannot pass by finding no overlap at all.
    int pairs = 0;
    for (const ExpectedControl& a : expectedLayout) {
        for (const ExpectedControl& b : expectedLayout) {
            // Takes each pair once, with a as the upper: numbers 2 and 5 are compared as (2, 5)
            // and skipped as (5, 2), and a control is never paired with itself.
            if (std::string(a.container) != b.container || a.stack >= b.stack || !a.visible || !b.visible) continue;
            const QRect overlap = expectedGeometry(a).intersected(expectedGeometry(b));
            if (overlap.isEmpty()) continue;
            ++pairs;
            QWidget* parent = *a.container ? window->control(a.container) : window->top();
            // Only the centre of the overlap is probed, so a third sibling above both must not
            // cover it. childAt() returns the innermost widget, which for a frame may be a control
            // inside it; hence the ancestor check below.
            QWidget* found = parent->childAt(overlap.center());
            QWidget* upper = window->control(a.name);
            EXPECT_TRUE(found == upper || upper->isAncestorOf(found))
                << a.name << " must lie over " << b.name << ", found "
                << (found ? found->objectName().toStdString() : "nothing");
        }
    }
    // C6 and C19, C4 and C17, C12 and C13, C14 and C15, Label2 and C14; Label4 with L2 and F3.
    EXPECT_GE(pairs, 7);
}

// Tab follows ascending tab index: the controls that take focus come in that order along the
// focus chain, whatever the order in which they were created.
TEST_F(LayoutOracle, FocusChainFollowsTheTabIndexes) {
    std::vector<const ExpectedControl*> focusable;
    for (const ExpectedControl& e : expectedLayout) {
        if (takesFocus(e.kind)) focusable.push_back(&e);
    }
    std::sort(focusable.begin(), focusable.end(),
              [](const ExpectedControl* a, const ExpectedControl* b) { return a->tabIndex < b->tabIndex; });
    std::vector<QString> expected;
    for (const ExpectedControl* e : focusable) expected.emplace_back(e->name);
    // The chain is a ring walked from O1, so the two lists line up only if O1 has the lowest tab
    // index.
    ASSERT_EQ(expected.front(), "O1");

    std::vector<QString> chain;
    QWidget* start = window->control("O1");
    QWidget* c = start;
    // The body runs before the test because c begins at start. The size limit ends the walk one
    // name past the expected count, should the ring never come back to O1; the extra name then
    // fails the comparison.
    do {
        const QString name = c->objectName();
        // The ring also passes through widgets that are no Tab stops, such as labels; these are
        // skipped.
        if (std::find(expected.begin(), expected.end(), name) != expected.end()) chain.push_back(name);
        c = c->nextInFocusChain();
    } while (c != start && chain.size() <= expected.size());
    EXPECT_EQ(chain, expected);
}

}  // namespace
}  // namespace tirval::testing
