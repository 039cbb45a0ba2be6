// SPDX-License-Identifier: MIT
#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QTimer>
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
