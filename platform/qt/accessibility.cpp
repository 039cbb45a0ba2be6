// SPDX-License-Identifier: MIT
#include "platform/qt/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace tirval::qt {
namespace {

constexpr char screenOrderProperty[] = "tirvalScreenOrder";
constexpr char frameProperty[] = "tirvalFrameInScreenOrder";
constexpr char windowProperty[] = "tirvalWindowInScreenOrder";

// A frame or a window whose children are listed by their place in the form. Qt's own interface
// lists them in the order of QObject::children(), which is the stacking order, and gives a plain
// top-level widget the role of a client area (a filler, to AT-SPI) rather than of a window.
class FrameInScreenOrder : public QAccessibleWidget {
public:
    FrameInScreenOrder(QWidget* frame, QAccessible::Role role) : QAccessibleWidget(frame, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            if (!name.isEmpty()) return name;
            if (auto* box = qobject_cast<QGroupBox*>(widget())) return box->title();
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> list = children();
        if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(list[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        const std::vector<QWidget*> list = children();
        const auto it = std::find(list.begin(), list.end(), child->object());
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }

private:
    std::vector<QWidget*> children() const {
        std::vector<QWidget*> list;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w != nullptr && !w->isWindow()) list.push_back(w);
        }
        // Children without a place keep their relative order, after those with one.
        std::stable_sort(list.begin(), list.end(), [](const QWidget* a, const QWidget* b) {
            const QVariant pa = a->property(screenOrderProperty);
            const QVariant pb = b->property(screenOrderProperty);
            if (!pb.isValid()) return pa.isValid();
            return pa.isValid() && pa.toInt() < pb.toInt();
        });
        return list;
    }
};

constexpr char wholeTextProperty[] = "tirvalWholeText";

// A box's text to assistive technologies, as Qt's own interface gives it, except that the text's
// attributes are one run over the whole line: Qt's gives an empty run at every offset, and Orca,
// which builds the line it speaks from the runs, drops its last character (a box holding «0» is
// spoken as nothing). Only QLineEdit's public interface is used, so every change of the text goes
// through the box as any other does (its length limit included).
class WholeLineEdit : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
public:
    explicit WholeLineEdit(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectableText = true;
        if (box()->isReadOnly()) {
            s.readOnly = true;
        } else {
            s.editable = true;
        }
        if (box()->echoMode() != QLineEdit::Normal) s.passwordEdit = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        QString str;
        if (t == QAccessible::Value) str = shown();
        if (str.isEmpty()) str = QAccessibleWidget::text(t);
        if (str.isEmpty() && t == QAccessible::Description) str = box()->placeholderText();
        return str;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        QString checked = text;
        int at = 0;
        if (box()->validator() != nullptr && box()->validator()->validate(checked, at) != QValidator::Acceptable) return;
        box()->setText(checked);
    }

    // The run of attributes at an offset: the whole text, whatever the offset.
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !box()->hasSelectedText()) return;
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) box()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) return {};
        return shown().mid(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        return QAccessibleTextInterface::textBeforeOffset(at(offset), type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        return QAccessibleTextInterface::textAfterOffset(at(offset), type, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        return QAccessibleTextInterface::textAtOffset(at(offset), type, startOffset, endOffset);
    }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }

    // A character's place on the screen, measured from the cursor's, which the box reports
    // scrolled and aligned as it draws it.
    QRect characterRect(int offset) const override {
        const QString t = shown();
        if (offset < 0 || offset >= t.size()) return {};
        const QFontMetrics metrics = box()->fontMetrics();
        const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = cursor.x() + metrics.horizontalAdvance(t.left(offset)) -
                      metrics.horizontalAdvance(t.left(box()->cursorPosition()));
        const QRect r(x, cursor.y(), metrics.horizontalAdvance(t.mid(offset, 1)), cursor.height());
        return QRect(box()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

    void deleteText(int startOffset, int endOffset) override {
        box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override { box()->setText(box()->text().insert(offset, text)); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
    // The text as it is shown: none of a box that hides it.
    QString shown() const { return box()->echoMode() == QLineEdit::Normal ? box()->text() : QString(); }
    // An offset of -2 stands for the cursor's.
    int at(int offset) const { return offset == -2 ? box()->cursorPosition() : offset; }
};

constexpr char groupedProperty[] = "tirvalGroupedButton";

// An option button of a frame, as Qt's own interface gives it (role, state, name, the Toggle
// action), except that it is not said to be labelled by its frame: Qt 6.4 can tell no screen
// reader that the buttons of a frame are one group (AT-SPI's member-of), and without that Orca
// speaks the frame's label again before every button the arrows reach. The frame is spoken as the
// focus enters it, as any container is.
class GroupedButton : public QAccessibleWidget {
public:
    explicit GroupedButton(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        return s;
    }
    QString text(QAccessible::Text t) const override {
        QString str;
        if (t == QAccessible::Name) {
            str = widget()->accessibleName();
            if (str.isEmpty()) str = button()->text();
        }
        if (str.isEmpty()) str = QAccessibleWidget::text(t);
        return str;
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> kept;
        for (const auto& r : QAccessibleWidget::relations(match)) {
            const bool byFrame = (r.second & QAccessible::Label) && r.first != nullptr &&
                                 r.first->object() == widget()->parentWidget();
            if (!byFrame) kept.append(r);
        }
        return kept;
    }
    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) names << toggleAction();
        return names << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        if (!widget()->isEnabled()) return;
        if (actionName == toggleAction()) {
            button()->toggle();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }
    QStringList keyBindingsForAction(const QString& actionName) const override {
        if (actionName == toggleAction()) return {};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

constexpr char notificationName[] = "tirvalNotification";

// The notification: an empty child of the window that paints nothing and takes no focus.
class Notification : public QAccessibleWidget {
public:
    explicit Notification(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("QGroupBox") && object->property(frameProperty).toBool()) {
        return new FrameInScreenOrder(static_cast<QWidget*>(object), QAccessible::Grouping);
    }
    if (className == QLatin1String("QWidget") && object->property(windowProperty).toBool()) {
        return new FrameInScreenOrder(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (className == QLatin1String("QRadioButton") && object->property(groupedProperty).toBool()) {
        return new GroupedButton(static_cast<QAbstractButton*>(object));
    }
    if (className == QLatin1String("QLineEdit") && object->property(wholeTextProperty).toBool()) {
        return new WholeLineEdit(static_cast<QLineEdit*>(object));
    }
    if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String(notificationName)) {
        return new Notification(static_cast<QWidget*>(object));
    }
    return nullptr;
}

void installFactory() {
    // Factories installed later are asked first, so this one comes before Qt's own.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

// Set for a platform without an accessibility bridge (the tests' offscreen one).
bool announcingAlways = false;

int shownFor = notificationShownForDefault;

}  // namespace

void keepFrameChildrenInScreenOrder(QWidget* frame) {
    installFactory();
    frame->setProperty(frameProperty, true);
}

void keepWindowChildrenInScreenOrder(QWidget* window) {
    installFactory();
    window->setProperty(windowProperty, true);
}

void setScreenOrder(QWidget* child, int order) { child->setProperty(screenOrderProperty, order); }

void keepFrameOutOfButtonLabels(QAbstractButton* button) {
    installFactory();
    button->setProperty(groupedProperty, true);
}

void readTextWhole(QLineEdit* box) {
    installFactory();
    box->setProperty(wholeTextProperty, true);
}

void announceWithoutAssistiveTechnology(bool on) { announcingAlways = on; }

void setNotificationShownFor(int milliseconds) { shownFor = milliseconds; }

void announce(QWidget* window, const QString& text) {
    // With no assistive technology listening there is no one to tell, and showing the
    // notification would add a tenth to a fifth to a press's time until its result is on the
    // screen.
    if (!QAccessible::isActive() && !announcingAlways) return;
    auto* note = window->findChild<QWidget*>(QLatin1String(notificationName), Qt::FindDirectChildrenOnly);
    if (note == nullptr) {
        installFactory();
        note = new QWidget;
        note->setObjectName(QLatin1String(notificationName));
        note->setFocusPolicy(Qt::NoFocus);
        note->setParent(window);
        note->setGeometry(0, 0, 0, 0);
        auto* timer = new QTimer(note);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, note, &QWidget::hide);
    }
    note->hide();
    note->setAccessibleName(text);
    note->show();
    note->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly)->start(shownFor);
}

}  // namespace tirval::qt
