// SPDX-License-Identifier: MIT
#include "platform/qt/length_limit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/form/form_window.h"
#include "platform/form/pasted_text.h"
#include "platform/qt/clipboard_text.h"

namespace tirval::qt {
namespace {

std::u16string_view view(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString toQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// Whether QLineEdit would insert the key's text: a printable character, not an editing key.
bool insertsText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty()) return false;
    const char16_t first = text.at(0).unicode();
    return first >= 0x20 && first != 0x7F && (event->modifiers() & Qt::ControlModifier) == 0;
}

class LengthLimit : public QObject {
public:
    LengthLimit(QLineEdit* box, std::function<void()> refused)
        : QObject(box), box_(box), refused_(std::move(refused)) {
        // One over the limit: what the box itself cut to that length, having been given more by a
        // route that asks nobody first (a screen reader writing the box through Qt's accessibility,
        // code), is told from a text that fits and put back as it was.
        box->setMaxLength(maxTextLength + 1);
        box->installEventFilter(this);
        // Half a character left by such a route (an insertion or a deletion between the two
        // halves of one beyond U+FFFF) is put back the same way: a box never holds one.
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (text.size() > maxTextLength || !wholeCharacters(view(text))) {
                restore();
            } else {
                remember();
            }
        });
        connect(box, &QLineEdit::cursorPositionChanged, this, [this] { remember(); });
        connect(box, &QLineEdit::selectionChanged, this, [this] { remember(); });
        remember();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || box_->isReadOnly()) return false;
        switch (event->type()) {
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                if (key->matches(QKeySequence::Paste)) {
                    paste(clipboardText(QClipboard::Clipboard), true);
                    return true;
                }
                if (!insertsText(key)) return false;
                return !admits(key->text(), Arrival::AsItIs, selected());
            }
            case QEvent::MouseButtonRelease:
                // The press has put the cursor where the button was; the selection goes there.
                if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
                    !QApplication::clipboard()->supportsSelection()) {
                    return false;
                }
                paste(clipboardText(QClipboard::Selection), false);
                return true;
            case QEvent::Drop: return drop(static_cast<QDropEvent*>(event));
            case QEvent::InputMethod: {
                // The commit replaces the selection and the surrounding text it names.
                const auto* im = static_cast<QInputMethodEvent*>(event);
                if (im->commitString().isEmpty()) return false;
                return !admits(im->commitString(), Arrival::AsItIs, selected() + static_cast<std::size_t>(std::max(0, im->replacementLength())));
            }
            case QEvent::ContextMenu: showMenu(static_cast<QContextMenuEvent*>(event)->globalPos()); return true;
            default: return false;
        }
    }

private:
    [[nodiscard]] std::size_t selected() const { return static_cast<std::size_t>(box_->selectedText().size()); }

    // The one decision of what goes in: the text the box has room for, in place of `replaced` of
    // its characters, or nothing, and then the person who brought it is told (unless it held half
    // a character, which no person types).
    std::optional<std::u16string_view> decide(const QString& incoming, Arrival arrival, std::size_t replaced) {
        const std::optional<std::u16string_view> text = insertion(static_cast<std::size_t>(box_->text().size()), replaced,
                                                                  maxTextLength, view(incoming), arrival);
        if (!text && wholeCharacters(view(incoming))) refuse();  // half a character is no one's to be told of
        return text;
    }
    bool admits(const QString& incoming, Arrival arrival, std::size_t replaced) {
        return decide(incoming, arrival, replaced).has_value();
    }

    // Puts a text brought from elsewhere into the box, in place of its selection or at the
    // cursor, without its outer line breaks, if it fits; if not, or when there was no text to
    // be had, the box is left as it was.
    void paste(const std::optional<QString>& brought, bool replacesSelection) {
        if (!brought) return;
        const std::optional<std::u16string_view> text =
            decide(*brought, Arrival::FromElsewhere, replacesSelection ? selected() : 0);
        if (!text) return;
        if (!replacesSelection) box_->deselect();
        if (!text->empty() || box_->hasSelectedText()) box_->insert(toQString(*text));
    }

    // A drag moved within the box changes nothing of its length and is left to the box; a copy
    // within it, or a drop from elsewhere, adds its text beside what the box holds, which must fit.
    bool drop(QDropEvent* event) {
        if (!event->mimeData()->hasText()) return false;
        if (event->source() == box_) {
            if (event->dropAction() == Qt::MoveAction || decide(event->mimeData()->text(), Arrival::AsItIs, 0)) return false;
            event->ignore();
            return true;
        }
        const std::optional<std::u16string_view> text = decide(event->mimeData()->text(), Arrival::FromElsewhere, 0);
        if (!text) {
            event->ignore();
            return true;
        }
        box_->setCursorPosition(box_->cursorPositionAt(event->position().toPoint()));
        box_->insert(toQString(*text));
        box_->setFocus(Qt::MouseFocusReason);
        event->acceptProposedAction();
        return true;
    }

    // The box's own menu, whose paste goes through the same test. Qt's menu asks Qt's clipboard
    // whether it holds text, and Qt waits five seconds for an owner that does not answer: an owner
    // that let the bounded wait pass is taken to be hung, and the clipboard is taken from it,
    // empty, so that the menu opens at once with nothing to paste.
    void showMenu(const QPoint& at) {
        bool unanswered = false;
        if (!clipboardText(QClipboard::Clipboard, &unanswered) && unanswered) QApplication::clipboard()->clear();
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

    // The message waits for the event that brought the text to be over; refusals that come before
    // it is shown are one refusal.
    void refuse() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            refused_();
        });
    }

    // The box as it stands, while its text is within the limit and whole characters.
    void remember() {
        if (restoring_ || box_->text().size() > maxTextLength || !wholeCharacters(view(box_->text()))) return;
        kept_.text = box_->text();
        kept_.cursor = box_->cursorPosition();
        kept_.selectionStart = box_->selectionStart();
        kept_.selectionLength = box_->selectionLength();
    }

    // Puts back the text, cursor and selection the box had before a text it had no room for.
    void restore() {
        restoring_ = true;
        box_->setText(kept_.text);
        if (kept_.selectionLength > 0) {
            const bool backward = kept_.cursor == kept_.selectionStart;
            if (backward) {
                box_->setSelection(kept_.selectionStart + kept_.selectionLength, -kept_.selectionLength);
            } else {
                box_->setSelection(kept_.selectionStart, kept_.selectionLength);
            }
        } else {
            box_->setCursorPosition(kept_.cursor);
        }
        restoring_ = false;
    }

    struct Kept {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };

    QLineEdit* box_;
    std::function<void()> refused_;
    Kept kept_;
    bool restoring_ = false;
    bool pending_ = false;
};

}  // namespace

void limitLength(QLineEdit* box, std::function<void()> refused) {
    boundQtClipboardWaits();  // for the paste a screen reader asks of Qt
    new LengthLimit(box, std::move(refused));
}

}  // namespace tirval::qt
