// SPDX-License-Identifier: MIT
#include "platform/qt/form.h"

#include "platform/qt/accessibility.h"
#include "platform/qt/option_keys.h"
#include "platform/qt/length_limit.h"
#include "platform/qt/control_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace tirval::qt {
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

// The top-level window: Tab and Shift+Tab go where the form model says, not along Qt's focus
// chain, which enters an option group at the button that last had the focus.
class TabbingWindow : public QWidget {
public:
    explicit TabbingWindow(std::function<bool(bool backward)> moveTab) : moveTab_(std::move(moveTab)) {}

protected:
    bool focusNextPrevChild(bool next) override { return moveTab_(!next) || QWidget::focusNextPrevChild(next); }

private:
    std::function<bool(bool backward)> moveTab_;
};

}  // namespace

Form::Form(const FormRecord& form, std::span<const ControlRecord> controls)
    : model_(controls),
      window_(std::make_unique<TabbingWindow>(
          [this](bool backward) { return qt::moveTab(model_, widgets_, backward); })),
      widgets_(controls.size(), nullptr) {
    // Before anything asks for the window's accessible interface, which is made once.
    qt::keepWindowChildrenInScreenOrder(window_.get());
    window_->setObjectName(qs(form.name));
    window_->setWindowTitle(qs(form.title));
    window_->resize(px(form.clientWidth), px(form.clientHeight));

    for (const std::size_t i : model_.buildOrder()) create(i);
    for (std::size_t i = 0; i < model_.size(); ++i) {
        if (model_[i].kind == ControlKind::TextBox) nameBox(i);
    }
    qt::steerArrowKeys(model_, widgets_);
    // Qt's own focus chain follows the Tab order too, for what walks it other than Tab.
    const std::vector<std::size_t>& tabOrder = model_.tabOrder();
    for (std::size_t k = 1; k < tabOrder.size(); ++k) {
        QWidget::setTabOrder(widgets_[tabOrder[k - 1]], widgets_[tabOrder[k]]);
    }

    if (const std::optional<std::size_t> first = model_.firstFocus(qt::WidgetState(widgets_))) {
        widgets_[*first]->setFocus(Qt::OtherFocusReason);
    }
}

// The window is taken down while the widgets are forgotten: a focused widget that goes asks the
// window where the focus goes next.
Form::~Form() {
    widgets_.clear();
    window_.reset();
}

void Form::create(std::size_t control) {
    const ControlRecord& r = model_[control];
    QWidget* parent = r.container.empty() ? window_.get() : this->control(r.container);
    QWidget* w = makeWidget(r.kind, parent);
    // Each below those made before it, so that the smaller stack number lies above.
    w->lower();
    // Before anything asks for the frame's or the box's accessible interface, which is made once.
    if (r.kind == ControlKind::Frame) qt::keepFrameChildrenInScreenOrder(w);
    if (r.kind == ControlKind::TextBox) qt::readTextWhole(static_cast<QLineEdit*>(w));
    if (r.kind == ControlKind::OptionButton) qt::keepFrameOutOfButtonLabels(static_cast<QRadioButton*>(w));
    const QString caption = qs(r.caption);
    w->setObjectName(qs(r.name));
    // Screen readers list the controls of the window and of each frame in the model's reading
    // order, whatever the stacking.
    qt::setScreenOrder(w, static_cast<int>(model_.readingPlace(control)));
    w->setGeometry(px(r.left), px(r.top), px(r.width), px(r.height));

    QFont font(qs(fontFace));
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
    // A box's name depends on the captions, made later (nameBox).
    if (r.kind != ControlKind::TextBox) {
        w->setAccessibleName(qs(model_.spokenName(control, qt::WidgetState(widgets_)).value_or("")));
    }
    w->setAccessibleDescription(qs(r.description));
    widgets_[control] = w;
    if (!r.visible) w->hide();
}

QWidget* Form::control(std::string_view name) const {
    const std::optional<std::size_t> i = model_.indexOf(name);
    return i ? widgets_[*i] : nullptr;
}

// A box is spoken of by the name the model gives it now, when it gives one; each change of the
// name is told to screen readers (QAccessible's NameChanged event, sent by setAccessibleName).
void Form::nameBox(std::size_t box) {
    if (const std::optional<std::string_view> name = model_.spokenName(box, qt::WidgetState(widgets_))) {
        const QString now = qs(*name);
        if (widgets_[box]->accessibleName() == now) return;
        widgets_[box]->setAccessibleName(now);
        if (renamed_) renamed_->push_back(box);
    }
}

// Orca says nothing of a name change, even of the box it is in: the new names of the boxes a
// switch renamed are told once the switch is over, as the result of a press is, so that one in
// the box hears its new name at once, and one on the option button after the button itself.
void Form::runSelectionHandler(const std::function<void()>& handler) {
    renamed_.emplace();
    handler();
    const std::vector<std::size_t> renamed = std::move(*renamed_);
    renamed_.reset();
    const std::string said = model_.renamedAnnouncement(renamed, qt::WidgetState(widgets_));
    if (!said.empty()) qt::announce(window_.get(), qs(said));
}

void Form::onClick(std::string_view name, std::function<void()> handler) {
    QPushButton* button = nullptr;
    if (find(name, ControlOperation::OnClick, button) < 0) return;
    QObject::connect(button, &QAbstractButton::clicked, button, [h = std::move(handler)](bool) { h(); });
}

void Form::onSelected(std::string_view name, std::function<void()> handler) {
    QRadioButton* button = nullptr;
    if (find(name, ControlOperation::OnSelected, button) < 0) return;
    QObject::connect(button, &QAbstractButton::toggled, button,
                     [this, h = std::move(handler)](bool on) {
                         if (on) runSelectionHandler(h);
                     });
}

// When the message closes the window takes the activation back itself, and with it the keyboard
// focus on the control that had it: without a window manager nothing else would, and the focus
// would be left on the screen's root window.
void Form::showMessage(std::string_view text) {
    QWidget* had = window_->focusWidget();
    QMessageBox::warning(window_.get(), window_->windowTitle(), qs(text));
    if (window_->isHidden()) return;
    window_->activateWindow();
    QApplication::setActiveWindow(window_.get());
    if (had == nullptr || !had->isVisible() || !had->isEnabled()) {
        if (const std::optional<std::size_t> first = model_.firstFocus(qt::WidgetState(widgets_))) had = widgets_[*first];
    }
    if (had != nullptr) had->setFocus(Qt::OtherFocusReason);
}

void Form::onTextTooLong(std::function<void(std::string_view box)> handler) { tooLong_ = std::move(handler); }

// The text is spoken with the box's caption; the focus stays where it is.
void Form::announce(std::string_view name) {
    QLineEdit* box = nullptr;
    if (find(name, ControlOperation::Text, box) < 0 || box->isHidden()) return;
    qt::announce(window_.get(), box->accessibleName() + u' ' + box->text());
}

void Form::focusBox(std::string_view name) {
    QLineEdit* box = nullptr;
    if (find(name, ControlOperation::Text, box) < 0 || !box->isVisible()) return;
    window_->activateWindow();
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

// The named control as a widget of type W, or the status that says why the operation cannot be
// made on it.
template <typename W>
Status Form::find(std::string_view name, ControlOperation operation, W*& out) const {
    std::size_t i = 0;
    if (const Status st = model_.find(name, operation, i); st < 0) return st;
    out = static_cast<W*>(widgets_[i]);
    return statusOk;
}

Status Form::optionValue(std::string_view name, std::int16_t& value) {
    QRadioButton* button = nullptr;
    if (const Status st = find(name, ControlOperation::OptionValue, button); st < 0) return st;
    value = button->isChecked() ? optionSelected : 0;
    return statusOk;
}

Status Form::text(std::string_view name, std::string& out) {
    QLineEdit* box = nullptr;
    if (const Status st = find(name, ControlOperation::Text, box); st < 0) return st;
    out = box->text().toStdString();
    return statusOk;
}

Status Form::putText(std::string_view name, std::string_view text) {
    QLineEdit* box = nullptr;
    if (const Status st = find(name, ControlOperation::PutText, box); st < 0) return st;
    box->setText(qs(text));
    return statusOk;
}

Status Form::putVisible(std::string_view name, bool visible) {
    QWidget* w = nullptr;
    if (const Status st = find(name, ControlOperation::PutVisible, w); st < 0) return st;
    w->setVisible(visible);
    const std::size_t i = *model_.indexOf(name);
    if (const std::optional<std::size_t> box = model_.indexOf(model_[i].captionOf)) nameBox(*box);
    if (model_[i].kind == ControlKind::TextBox) nameBox(i);
    return statusOk;
}

}  // namespace tirval::qt
