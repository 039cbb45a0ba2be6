#include "platform/qt/form.h"

#include "platform/qt/accessibility.h"
#include "platform/qt/option_keys.h"
#include "platform/qt/length_limit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace tirval {
namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

int px(int twips) { return twips / twipsPerPixel; }

QWidget* makeWidget(ControlKind kind, QWidget* parent) {
    switch (kind) {
        case ControlKind::Label: return new QLabel(parent);
        case ControlKind::TextBox: return new QLineEdit(parent);
        case ControlKind::Frame: return new QGroupBox(parent);
        case ControlKind::OptionButton: return new QRadioButton(parent);
        case ControlKind::PushButton: return new QPushButton(parent);
    }
    return new QWidget(parent);
}

Qt::Alignment alignmentOf(Alignment a) {
    switch (a) {
        case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
        case Alignment::Centre: return Qt::AlignHCenter | Qt::AlignTop;
        case Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

QColor colourOf(SystemColour c, const QPalette& p, QPalette::ColorRole standard) {
    switch (c) {
        case SystemColour::ButtonFace: return p.color(QPalette::Window);
        case SystemColour::ActiveCaption: return p.color(QPalette::Highlight);
        case SystemColour::Standard: break;
    }
    return p.color(standard);
}

// Tab enters an option group at its selected button. Qt does so by itself while the focus moves
// with the selection (mouse, arrows); when a button becomes selected without taking the focus,
// only that one is left to take Tab focus, the others are reached by the arrow keys or the mouse.
void makeGroupEntry(QRadioButton* button) {
    for (QRadioButton* sibling :
         button->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        sibling->setFocusPolicy(sibling == button ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void keepGroupEntryOnSelection(QRadioButton* button) {
    QObject::connect(button, &QRadioButton::toggled, button, [button](bool checked) {
        if (checked) makeGroupEntry(button);
    });
}

}  // namespace

Form::Form(const FormRecord& form, std::span<const ControlRecord> controls)
    : window_(std::make_unique<QWidget>()) {
    window_->setObjectName(qs(form.name));
    window_->setWindowTitle(qs(form.title));
    window_->resize(px(form.clientWidth), px(form.clientHeight));

    // Containers first, so that every control finds its parent.
    for (const ControlRecord& r : controls) {
        if (r.container.empty()) create(r);
    }
    for (const ControlRecord& r : controls) {
        if (!r.container.empty()) create(r);
    }

    // A box is spoken of by the caption shown beside it.
    for (const ControlRecord& r : controls) {
        if (!r.captionOf.empty() && r.visible) control(r.captionOf)->setAccessibleName(qs(r.caption));
    }

    // Arrow keys among each frame's option buttons, by their places in the form.
    for (const ControlRecord& frame : controls) {
        if (frame.kind != ControlKind::Frame) continue;
        std::vector<QRadioButton*> buttons;
        std::vector<ControlRecord> places;
        for (const ControlRecord& r : controls) {
            if (r.kind == ControlKind::OptionButton && r.container == frame.name) {
                buttons.push_back(static_cast<QRadioButton*>(control(r.name)));
                places.push_back(r);
            }
        }
        qt::steerArrowKeys(buttons, places);
    }

    // Stacking: within each container the smallest stack number is raised last, so lies on top.
    std::vector<const ControlRecord*> byStack;
    for (const ControlRecord& r : controls) byStack.push_back(&r);
    std::sort(byStack.begin(), byStack.end(),
              [](const ControlRecord* a, const ControlRecord* b) { return a->stack > b->stack; });
    for (const ControlRecord* r : byStack) control(r->name)->raise();

    // The buttons selected at start are their groups' entries from either side, before any
    // of them has had the focus.
    for (const ControlRecord& r : controls) {
        if (r.kind == ControlKind::OptionButton && r.selected) makeGroupEntry(static_cast<QRadioButton*>(control(r.name)));
    }

    // Tab order: ascending tab index over the controls that take focus.
    std::vector<const ControlRecord*> byTab;
    for (const ControlRecord& r : controls) {
        if (r.kind != ControlKind::Label && r.kind != ControlKind::Frame) byTab.push_back(&r);
    }
    std::sort(byTab.begin(), byTab.end(), [](const ControlRecord* a, const ControlRecord* b) {
        return a->tabIndex < b->tabIndex;
    });
    for (std::size_t i = 1; i < byTab.size(); ++i) {
        QWidget::setTabOrder(control(byTab[i - 1]->name), control(byTab[i]->name));
    }
    for (const ControlRecord* r : byTab) {
        QWidget* w = control(r->name);
        if (r->visible && w->focusPolicy() & Qt::TabFocus) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

Form::~Form() = default;

void Form::create(const ControlRecord& r) {
    QWidget* parent = r.container.empty() ? window_.get() : control(r.container);
    QWidget* w = makeWidget(r.kind, parent);
    // Before anything asks for the frame's accessible interface, which is made once.
    if (r.kind == ControlKind::Frame) qt::keepFrameChildrenInScreenOrder(w);
    const QString caption = qs(r.caption);
    w->setObjectName(qs(r.name));
    // Screen readers list a frame's controls as the records list them, whatever the stacking.
    qt::setScreenOrder(w, static_cast<int>(controls_.size()));
    w->setGeometry(px(r.left), px(r.top), px(r.width), px(r.height));

    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(r.points);
    font.setBold(r.bold);
    w->setFont(font);

    QPalette palette = w->palette();
    switch (r.kind) {
        case ControlKind::Label: {
            auto* label = static_cast<QLabel*>(w);
            label->setText(caption);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(alignmentOf(r.alignment));
            label->setWordWrap(r.wordWrap);
            break;
        }
        case ControlKind::TextBox: {
            auto* box = static_cast<QLineEdit*>(w);
            qt::limitLength(box, [this, name = std::string(r.name)] {
                if (tooLong_) tooLong_(name);
            });
            box->setText(caption);
            box->setFrame(r.border);
            palette.setColor(QPalette::Base, colourOf(r.background, palette, QPalette::Base));
            palette.setColor(QPalette::Text, colourOf(r.foreground, palette, QPalette::Text));
            box->setPalette(palette);
            break;
        }
        case ControlKind::Frame: static_cast<QGroupBox*>(w)->setTitle(caption); break;
        case ControlKind::OptionButton: {
            auto* button = static_cast<QRadioButton*>(w);
            button->setText(caption);
            button->setChecked(r.selected);
            keepGroupEntryOnSelection(button);
            break;
        }
        case ControlKind::PushButton: {
            auto* button = static_cast<QPushButton*>(w);
            button->setText(caption);
            button->setAutoDefault(false);
            button->setDefault(false);
            break;
        }
    }
    w->setAccessibleName(r.accessibleName.empty() ? caption : qs(r.accessibleName));
    w->setAccessibleDescription(qs(r.description));
    controls_.emplace(std::string(r.name), w);

    if (!r.captionOf.empty()) captionOf_.emplace(std::string(r.name), std::string(r.captionOf));
    if (!r.visible) w->hide();
}

QWidget* Form::control(std::string_view name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

void Form::onClick(std::string_view name, std::function<void()> handler) {
    auto* button = qobject_cast<QPushButton*>(control(name));
    if (button == nullptr) return;
    QObject::connect(button, &QAbstractButton::clicked, button, [this, h = std::move(handler)](bool) {
        written_.clear();
        h();
        // What the press wrote is spoken with its caption; the focus stays where it is.
        for (const QLineEdit* box : written_) {
            if (box->isVisible()) qt::announce(window_.get(), box->accessibleName() + u' ' + box->text());
        }
        written_.clear();
    });
}

void Form::onSelected(std::string_view name, std::function<void()> handler) {
    auto* button = qobject_cast<QRadioButton*>(control(name));
    if (button == nullptr) return;
    QObject::connect(button, &QAbstractButton::toggled, button,
                     [h = std::move(handler)](bool on) {
                         if (on) h();
                     });
}

void Form::showMessage(std::string_view text) {
    QMessageBox::warning(window_.get(), window_->windowTitle(), qs(text));
}

void Form::onTextTooLong(std::function<void(std::string_view box)> handler) { tooLong_ = std::move(handler); }

void Form::focusBox(std::string_view name) {
    auto* box = qobject_cast<QLineEdit*>(control(name));
    if (box == nullptr || !box->isVisible()) return;
    window_->activateWindow();
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

// The named control as a widget of type W, or the status that says why it is not one.
template <typename W>
Status Form::find(std::string_view name, W*& out) const {
    QWidget* w = control(name);
    if (w == nullptr) return statusNoSuchControl;
    out = qobject_cast<W*>(w);
    return out == nullptr ? statusWrongKind : statusOk;
}

Status Form::optionValue(std::string_view name, std::int16_t& value) {
    QRadioButton* button = nullptr;
    if (const Status st = find(name, button); st < 0) return st;
    value = button->isChecked() ? optionSelected : 0;
    return statusOk;
}

Status Form::text(std::string_view name, std::string& out) {
    QLineEdit* box = nullptr;
    if (const Status st = find(name, box); st < 0) return st;
    out = box->text().toStdString();
    return statusOk;
}

Status Form::putText(std::string_view name, std::string_view text) {
    QLineEdit* box = nullptr;
    if (const Status st = find(name, box); st < 0) return st;
    box->setText(qs(text));
    written_.push_back(box);
    return statusOk;
}

Status Form::putVisible(std::string_view name, bool visible) {
    QWidget* w = nullptr;
    if (const Status st = find(name, w); st < 0) return st;
    if (qobject_cast<QLabel*>(w) == nullptr && qobject_cast<QLineEdit*>(w) == nullptr) {
        return statusWrongKind;
    }
    w->setVisible(visible);
    // A box is spoken of by the caption shown beside it.
    if (const auto it = captionOf_.find(name); visible && it != captionOf_.end()) {
        control(it->second)->setAccessibleName(static_cast<QLabel*>(w)->text());
    }
    return statusOk;
}

}  // namespace tirval
