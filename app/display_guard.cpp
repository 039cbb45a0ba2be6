// SPDX-License-Identifier: MIT
#include "display_guard.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* noDisplay =
    "Тирвал: не удалось открыть окно — нет связи с графическим дисплеем (проверьте переменную "
    "DISPLAY) или не установлен модуль Qt для него (пакет qt6-qpa-plugins).\n"
    "Tirval: cannot open its window: no graphical display could be reached (check the DISPLAY "
    "variable), or the Qt platform plugin for it is not installed (package qt6-qpa-plugins).\n";

struct Held {
    QtMsgType type;
    std::string category;
    QString text;
};

// The message handler is a plain function with no object to hold state, so it shares this list
// with the guard's destructor.
std::vector<Held>& held() {
    static std::vector<Held> messages;
    return messages;
}

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        // The category is copied into a string so that replay does not depend on Qt's pointer;
        // null becomes empty. File, line and function are not kept.
        held().push_back({type, context.category != nullptr ? context.category : "", text});
        return;
    }
    // Qt gives up on the display: say why in the program's words, with what Qt reported first.
    std::fputs(noDisplay, stderr);
    for (const Held& h : held()) std::fprintf(stderr, "  %s: %s\n", h.category.c_str(), qPrintable(h.text));
    std::fflush(stderr);
    // Returning would let Qt abort. _Exit runs no destructors or exit handlers and may not flush,
    // hence the fflush first.
    std::_Exit(1);
}

}  // namespace

DisplayGuard::DisplayGuard() : previous_(qInstallMessageHandler(&holdBack)) {}

DisplayGuard::~DisplayGuard() {
    // Must come before the replay: qt_message_output calls the installed handler, and holdBack
    // would append to the list being walked.
    qInstallMessageHandler(previous_);
    for (const Held& h : held()) {
        const QMessageLogContext context(nullptr, 0, nullptr, h.category.c_str());
        qt_message_output(h.type, context, h.text);
    }
    held().clear();
}
