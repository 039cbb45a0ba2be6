// SPDX-License-Identifier: MIT
// Texts that reach a box from outside, by each route Qt offers: Shift+Insert, the context menu,
// a middle click, a drop; the limit of a box against the selection.
#include <QApplication>
#include <QClipboard>

#include <iostream>
#include <optional>

#include "tests/support/messages.h"
#include "window_driver.h"

namespace tirval::testing {
namespace {

using BadInput = WindowTest;

// The ways a text reaches a box from outside that only Qt has, each as the user does it.
enum class Route { MiddleClick, Drop };

const char* nameOf(Route r) {
    switch (r) {
        case Route::MiddleClick: return "a middle click";
        case Route::Drop: return "a drop";
    }
    return "";
}

// Brings the text into the box by the route; returns the messages it raised, or nothing when
// this platform has no such route.
std::optional<std::string> bring(QtWindowDriver& window, std::string_view box, Route route, const QString& text) {
    switch (route) {
        case Route::MiddleClick: return window.pasteSelection(box, text);
        case Route::Drop: return window.drop(box, text);
    }
    return std::nullopt;
}

constexpr const char* tooLong = messages::textTooLong;

// A box takes up to 32 767 characters by the routes only Qt has as well; one more, or 10 MB, is
// refused whole with a message, and the box keeps what it held. A paste is never cut to a
// different number. (The keys and the context menu are tried by the tests every front end shares.)
TEST_F(BadInput, ATextLongerThanABoxHoldsIsRefusedWholeByAMiddleClickAndADrop) {
    struct Case {
        qsizetype length;
        bool taken;
    };
    const Case cases[] = {{32'767, true}, {32'768, false}, {10'000'000, false}};
    for (const Route route : {Route::MiddleClick, Route::Drop}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(route)) + " of " + std::to_string(c.length) + " characters");
            window->type("T1", "");
            const QString text = QString(c.length, QLatin1Char('1'));
            const std::optional<std::string> message = bring(*window, "T1", route, text);
            if (!message) {
                std::cout << "[  NOTE    ] " << nameOf(route) << " is not offered on this platform\n";
                break;
            }
            EXPECT_EQ(window->box("T1")->text().size(), c.taken ? c.length : 0);
            EXPECT_EQ(*message, c.taken ? "" : tooLong);
            if (!c.taken) {
                EXPECT_EQ(window->top()->focusWidget(), window->control("T1"));
            }
        }
    }
    QApplication::clipboard()->clear();
}

// Pasted in place of what the box holds, the text may use the room its selection leaves; beside
// it, it may not.
TEST_F(BadInput, TheSelectionMakesRoomForAPaste) {
    window->type("T2", "10");
    const std::string text(32'767, '5');
    window->keyClick(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window->pasteBy(PasteRoute::CtrlV, text), "");
    EXPECT_EQ(window->text("T2"), text);
    window->type("T2", "10");
    window->box("T2")->end(false);
    EXPECT_EQ(window->pasteBy(PasteRoute::CtrlV, text), tooLong);
    EXPECT_EQ(window->text("T2"), "10");
    EXPECT_EQ(window->drop("T2", QString::fromStdString(text)), tooLong);
    EXPECT_EQ(window->text("T2"), "10");
}

}  // namespace
}  // namespace tirval::testing
