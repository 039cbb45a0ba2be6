// SPDX-License-Identifier: MIT
#include "platform/qt/length_limit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string_view>

#include "platform/form_window.h"
#include "platform/pasted_text.h"

namespace tirval::qt {
namespace {

class LengthLimit : public QObject {
public:
    LengthLimit(QLineEdit* box, std::function<void()> refused)
        : QObject(box), box_(box), refused_(std::move(refused)) {
        box->setMaxLength(maxTextLength);
        box->installEventFilter(this);
        // What the box itself turns away at its maximum length: a key typed into a full box.
        connect(box, &QLineEdit::inputRejected, this, [this] {
            if (box_->text().size() >= maxTextLength) refuse();
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || box_->isReadOnly()) return false;
        switch (event->type()) {
            case QEvent::KeyPress:
                if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) return false;
                paste(clipboardText(QClipboard::Clipboard), true);
                return true;
            case QEvent::MouseButtonRelease:
                // The press has put the cursor where the button was; the selection goes there.
                if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
                    !QApplication::clipboard()->supportsSelection()) {
                    return false;
                }
                paste(clipboardText(QClipboard::Selection), false);
                return true;
            case QEvent::Drop: return drop(static_cast<QDropEvent*>(event));
            case QEvent::InputMethod:
                return !fits(static_cast<QInputMethodEvent*>(event)->commitString(), true);
            case QEvent::ContextMenu: showMenu(static_cast<QContextMenuEvent*>(event)->globalPos()); return true;
            default: return false;
        }
    }

private:
    static QString clipboardText(QClipboard::Mode mode) { return QApplication::clipboard()->text(mode); }

    static QString withoutOuterBreaks(const QString& text) {
        const std::u16string_view all(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
        const std::u16string_view kept = withoutOuterLineBreaks(all);
        return text.mid(static_cast<qsizetype>(kept.data() - all.data()), static_cast<qsizetype>(kept.size()));
    }

    // Puts a text brought from elsewhere into the box, in place of its selection or at the
    // cursor, without its outer line breaks, if it fits; if not, the box is left as it was.
    void paste(const QString& brought, bool replacesSelection) {
        const QString text = withoutOuterBreaks(brought);
        if (!fits(text, replacesSelection)) return;
        if (!replacesSelection) box_->deselect();
        if (!text.isEmpty() || box_->hasSelectedText()) box_->insert(text);
    }

    // A drag moved within the box changes nothing of its length and is left to the box; a copy
    // within it, or a drop from elsewhere, adds its text, which must fit.
    bool drop(QDropEvent* event) {
        if (!event->mimeData()->hasText()) return false;
        if (event->source() == box_) {
            if (event->dropAction() == Qt::MoveAction || fits(event->mimeData()->text(), false)) return false;
            event->ignore();
            return true;
        }
        const QString text = withoutOuterBreaks(event->mimeData()->text());
        if (!fits(text, false)) {
            event->ignore();
            return true;
        }
        box_->setCursorPosition(box_->cursorPositionAt(event->position().toPoint()));
        box_->insert(text);
        box_->setFocus(Qt::MouseFocusReason);
        event->acceptProposedAction();
        return true;
    }

    // Whether the box may take the text, in place of its selection or beside it; if not, the
    // user is told.
    bool fits(const QString& incoming, bool replacesSelection) {
        const qsizetype kept = box_->text().size() - (replacesSelection ? box_->selectedText().size() : 0);
        if (kept + incoming.size() <= maxTextLength) return true;
        refuse();
        return false;
    }

    // The box's own menu, whose paste goes through the same test.
    void showMenu(const QPoint& at) {
        const std::unique_ptr<QMenu> menu(box_->createStandardContextMenu());
        // The paste entry is the one that shows the paste shortcut (Qt 6.4 names no entry).
        const QString pasteKey = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* action : menu->actions()) {
            if (action->objectName() != QStringLiteral("edit-paste") && !action->text().endsWith(pasteKey)) continue;
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { paste(clipboardText(QClipboard::Clipboard), true); });
        }
        menu->exec(at);
    }

    // The message waits for the event that brought the text to be over.
    void refuse() {
        QTimer::singleShot(0, this, [this] { refused_(); });
    }

    QLineEdit* box_;
    std::function<void()> refused_;
};

}  // namespace

void limitLength(QLineEdit* box, std::function<void()> refused) { new LengthLimit(box, std::move(refused)); }

}  // namespace tirval::qt
