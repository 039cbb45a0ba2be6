// SPDX-License-Identifier: MIT
// The yardstick for start-up with text: one Qt widget of the main window's size that paints every
// caption shown at start-up where the window shows it, in its font (Arial, its size and weight).
// No controls are made: this is the least Qt must do to put the window's text on the screen.
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>
#include <span>
#include <vector>

#include "ui/layout_table.h"

namespace {

int px(int twips) { return twips / tirval::twipsPerPixel; }

struct Caption {
    QRect rect;
    QFont font;
    int flags;
    QString text;
};

std::vector<Caption> startupCaptions(std::span<const tirval::ControlRecord> controls) {
    // A control's place on the window: its own corner plus its container's.
    auto offset = [&](std::string_view container) {
        for (const tirval::ControlRecord& c : controls) {
            if (c.name == container) return QPoint(px(c.left), px(c.top));
        }
        return QPoint();
    };
    std::vector<Caption> captions;
    for (const tirval::ControlRecord& r : controls) {
        if (!r.visible || r.caption.empty()) continue;
        QFont font(QString::fromLatin1(tirval::fontFace.data(), static_cast<qsizetype>(tirval::fontFace.size())));
        font.setPointSizeF(r.points);
        font.setBold(r.bold);
        int flags = Qt::AlignTop | (r.wordWrap ? Qt::TextWordWrap : 0);
        switch (r.alignment) {
            case tirval::Alignment::Left: flags |= Qt::AlignLeft; break;
            case tirval::Alignment::Right: flags |= Qt::AlignRight; break;
            case tirval::Alignment::Centre: flags |= Qt::AlignHCenter; break;
        }
        const QRect rect(offset(r.container) + QPoint(px(r.left), px(r.top)), QSize(px(r.width), px(r.height)));
        captions.push_back({rect, font, flags,
                            QString::fromUtf8(r.caption.data(), static_cast<qsizetype>(r.caption.size()))});
    }
    return captions;
}

class CaptionsWindow : public QWidget {
public:
    explicit CaptionsWindow(std::vector<Caption> captions) : captions_(std::move(captions)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (const Caption& c : captions_) {
            painter.setFont(c.font);
            painter.drawText(c.rect, c.flags, c.text);
        }
    }

private:
    std::vector<Caption> captions_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    CaptionsWindow window(startupCaptions(tirval::layoutTable()));
    const tirval::FormRecord& form = tirval::mainForm();
    window.resize(px(form.clientWidth), px(form.clientHeight));
    window.show();
    return QApplication::exec();
}
