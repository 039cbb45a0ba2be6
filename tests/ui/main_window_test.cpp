// SPDX-License-Identifier: MIT
// The handlers' window shows one message at a time: what would raise another while one is up
// (keys typed ahead into a full box, a press that fails) is dropped, and the next one after it
// closed is shown again.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fake_window.h"
#include "tests/support/messages.h"

namespace tirval::testing {
namespace {

// A window without a display whose message box, while up, lets `whileUp` run: what the box's own
// loop would deliver meanwhile.
class MessageWindow : public FormWindow {
public:
    void onClick(std::string_view name, std::function<void()> handler) override { clicks[std::string(name)] = std::move(handler); }
    void onSelected(std::string_view, std::function<void()>) override {}
    void showMessage(std::string_view text) override {
        shown.emplace_back(text);
        if (whileUp) {
            const std::function<void()> arriving = std::exchange(whileUp, nullptr);
            arriving();
        }
    }
    void focusBox(std::string_view name) override { focused.emplace_back(name); }
    void announce(std::string_view) override {}
    void onTextTooLong(std::function<void(std::string_view box)> handler) override { tooLong = std::move(handler); }
    Status optionValue(std::string_view name, std::int16_t& value) override { return controls.optionValue(name, value); }
    Status text(std::string_view name, std::string& out) override { return controls.text(name, out); }
    Status putText(std::string_view name, std::string_view text) override { return controls.putText(name, text); }
    Status putVisible(std::string_view name, bool visible) override { return controls.putVisible(name, visible); }

    FakeWindow controls;
    std::map<std::string, std::function<void()>> clicks;
    std::function<void(std::string_view)> tooLong;
    std::function<void()> whileUp;
    std::vector<std::string> shown;
    std::vector<std::string> focused;
};

TEST(OneMessage, KeysTypedAheadWhileAMessageIsUpOpenNoOther) {
    MessageWindow window;
    bindMainWindow(window);
    window.whileUp = [&] {
        for (int i = 0; i < 1000; ++i) window.tooLong("T2");
    };
    window.tooLong("T2");
    EXPECT_EQ(window.shown, std::vector<std::string>{messages::textTooLong});
    // Closed, the next refusal is told again.
    window.tooLong("T2");
    EXPECT_EQ(window.shown, (std::vector<std::string>{messages::textTooLong, messages::textTooLong}));
}

TEST(OneMessage, AFailedPressWhileAMessageIsUpShowsNothingAndMovesNoFocus) {
    MessageWindow window;
    bindMainWindow(window);
    window.controls.setUp("O1", "B1", "1000", "", "");
    window.whileUp = [&] { window.clicks["Command1"](); };
    window.tooLong("T1");
    EXPECT_EQ(window.shown, std::vector<std::string>{messages::textTooLong});
    EXPECT_TRUE(window.focused.empty());
    window.clicks["Command1"]();
    EXPECT_EQ(window.shown, (std::vector<std::string>{messages::textTooLong, messages::emptyDiameter}));
    EXPECT_EQ(window.focused, std::vector<std::string>{"T2"});
}

TEST(OneMessage, ARefusalWhileAFailureIsToldOpensNoOther) {
    MessageWindow window;
    bindMainWindow(window);
    window.controls.setUp("O1", "B1", "", "10", "");
    window.whileUp = [&] { window.tooLong("T1"); };
    window.clicks["Command1"]();
    EXPECT_EQ(window.shown, std::vector<std::string>{messages::emptyLength});
    EXPECT_EQ(window.focused, std::vector<std::string>{"T1"});
}

}  // namespace
}  // namespace tirval::testing
