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

#include "platform/form_window.h"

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
                if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                    return !fits(clipboardText(QClipboard::Clipboard), true);
                }
                return false;
            case QEvent::MouseButtonRelease:
                // The box inserts the selection at the cursor, leaving what is selected.
                if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                    QApplication::clipboard()->supportsSelection()) {
                    return !fits(clipboardText(QClipboard::Selection), false);
                }
                return false;
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                if (drop->source() == box_ || !drop->mimeData()->hasText()) return false;  // a move within the box
                if (fits(drop->mimeData()->text(), false)) return false;
                drop->ignore();
                return true;
            }
            case QEvent::InputMethod:
                return !fits(static_cast<QInputMethodEvent*>(event)->commitString(), true);
            case QEvent::ContextMenu: showMenu(static_cast<QContextMenuEvent*>(event)->globalPos()); return true;
            default: return false;
        }
    }

private:
    static QString clipboardText(QClipboard::Mode mode) { return QApplication::clipboard()->text(mode); }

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
            connect(action, &QAction::triggered, this, [this] {
                if (fits(clipboardText(QClipboard::Clipboard), true)) box_->paste();
            });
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
