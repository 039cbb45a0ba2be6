// SPDX-License-Identifier: MIT
#include "ui/switching.h"

#include <QApplication>

#include <array>
#include <random>

#include "core/metal_grades.h"
#include "fake_window.h"
#include "platform/number_text.h"
#include "window_driver.h"

namespace tirval::testing {
namespace {

// What a person sees beside each box, for the selected mode and shape.
class SwitchingWindow : public WindowTest {
protected:
    // Any state but a checked O1 counts as Length. The answer is sound because the walk asserts
    // after each step that exactly one of O1 and O2 is checked.
    CalcMode mode() const { return window->option("O1")->isChecked() ? CalcMode::Weight : CalcMode::Length; }
    // Bar is the fallback, also when no shape button is checked; the walk's sum over B1, B2 and B3
    // is what rules that state out.
    ProfileShape shape() const {
        if (window->option("B2")->isChecked()) return ProfileShape::Sheet;
        return window->option("B3")->isChecked() ? ProfileShape::Tube : ProfileShape::Bar;
    }
    // Scans the whole layout table instead of asking captionLabel, so two captions left showing at
    // one box come out joined by " + " and cannot equal the single caption expected. With none
    // showing the result is empty.
    QString seenBeside(const char* boxName) const {
        QString seen;
        for (const ControlRecord& r : layoutTable()) {
            if (r.captionOf == boxName && window->shown(std::string(r.name).c_str())) {
                seen += (seen.isEmpty() ? "" : " + ") + QString::fromUtf8(r.caption.data(), static_cast<qsizetype>(r.caption.size()));
            }
        }
        return seen;
    }
    // Every caption matches the selected buttons, and T3 is shown with a caption or not at all.
    void expectCaptionsMatchSelection() const {
        for (const char* b : {"T1", "T2", "T3", "T4"}) {
            // A null label means that no caption belongs to the box in this mode and shape; the
            // empty string then matches what seenBeside gives when nothing shows.
            const ControlRecord* label = findControl(captionLabel(b, mode(), shape()));
            const QString expected = label == nullptr ? QString() : QString::fromUtf8(label->caption.data(), static_cast<qsizetype>(label->caption.size()));
            ASSERT_EQ(seenBeside(b), expected) << b;
        }
        ASSERT_EQ(window->shown("T3"), shape() != ProfileShape::Bar);
    }
};

// A long, seeded walk through what a person may do, checking the window after every step.
TEST_F(SwitchingWindow, RandomWalkKeepsEveryInvariant) {
    // The fixed seed makes a failing step number repeatable. The generator's numbers are the same
    // everywhere, but how the distribution maps them is left to the standard library, so another
    // library may walk differently.
    std::mt19937 rng(1812);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    std::vector<std::string> options{"O1", "O2", "B1", "B2", "B3"};
    for (const MetalGrade& g : gradeCatalogue()) options.emplace_back(g.controlName);
    // Readable numbers are mixed with texts that must fail. 1e400 is beyond even a double, while
    // 1e35 fits a float though its square does not.
    const std::array<const char*, 12> inputs{"1000", "10", "2,5", "0", "-3", "1e3", "0,001", "",
                                             "abc", "1,2,3", "1e400", "1e35"};
    const std::array<Key, 4> arrows{Key::Left, Key::Right, Key::Up, Key::Down};

    std::map<std::string, std::string> texts;
    // The model of the texts starts from what the window shows. Only typing and a successful press
    // change it, so the comparison ending each step also proves that clicks and arrows leave the
    // boxes alone.
    for (const char* b : {"T1", "T2", "T3", "T4", "Text1"}) texts[b] = window->text(b);
    int presses = 0, failures = 0;

    // Gives -1 both for no checked grade and for several, so one check for a non-negative index
    // proves that exactly one is chosen.
    auto checkedGrade = [&]() -> int {
        int found = -1, count = 0;
        for (std::size_t n = 0; n < gradeCount; ++n) {
            if (window->option(std::string(gradeCatalogue()[n].controlName).c_str())->isChecked()) {
                found = static_cast<int>(n);
                ++count;
            }
        }
        return count == 1 ? found : -1;
    };

    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // Of ten equally likely draws, 0 to 3 click an option, 4 and 5 use the keyboard, 6 to 8
        // type and 9 calculates: about 300 presses in 3000 steps.
        const int action = pick(10);
        if (action < 4) {
            window->click(options[static_cast<std::size_t>(pick(static_cast<int>(options.size())))].c_str());
        } else if (action < 6) {
            QWidget* f = window->top()->focusWidget();
            // Arrows and Space act on options only while one has the focus, so when a box or the
            // command button has it, an option is clicked first.
            if (qobject_cast<QRadioButton*>(f) == nullptr) {
                window->click(options[static_cast<std::size_t>(pick(static_cast<int>(options.size())))].c_str());
                f = window->top()->focusWidget();
            }
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(QApplication::focusWidget(), f);
            if (action == 4) {
                window->key(arrows[static_cast<std::size_t>(pick(4))]);
            } else {
                window->key(Key::Space);
            }
        } else if (action < 9) {
            // T3 is hidden for a bar and cannot be typed into; its old text stays in the model and
            // must survive until the box is shown again.
            const char* b = shape() == ProfileShape::Bar ? (pick(2) ? "T1" : "T2")
                                                         : std::array{"T1", "T2", "T3"}[static_cast<std::size_t>(pick(3))];
            const std::string text = inputs[static_cast<std::size_t>(pick(static_cast<int>(inputs.size())))];
            window->type(b, text);
            texts[b] = text;
        } else {
            // What the formulas give for the current selection and texts.
            const int grade = checkedGrade();
            ASSERT_GE(grade, 0);
            const float rho = gradeCatalogue()[static_cast<std::size_t>(grade)].density;
            const TextNumber a = textToNumber(texts["T1"]);
            const TextNumber b = textToNumber(texts["T2"]);
            const TextNumber c = textToNumber(texts["T3"]);
            const bool needsT3 = shape() != ProfileShape::Bar;
            // Stays empty when a needed text is no number. That and a formula result that is not
            // ok both call for a message. T3 is ignored for a bar, so "abc" left there must not
            // spoil the calculation.
            std::optional<FormulaResult> r;
            if (a.ok() && b.ok() && (c.ok() || !needsT3)) {
                const bool weight = mode() == CalcMode::Weight;
                switch (shape()) {
                    case ProfileShape::Bar: r = weight ? weightOfBar(rho, a.value, b.value) : lengthOfBar(rho, a.value, b.value); break;
                    case ProfileShape::Sheet: r = weight ? weightOfSheet(rho, a.value, b.value, c.value) : lengthOfSheet(rho, a.value, b.value, c.value); break;
                    case ProfileShape::Tube: r = weight ? weightOfTube(rho, a.value, b.value, c.value) : lengthOfTube(rho, a.value, b.value, c.value); break;
                }
            }
            const std::string message = window->press();
            ++presses;
            if (r && r->ok()) {
                ASSERT_EQ(message, "");
                // A result of −0 reads 0.
                texts["T4"] = numberToText(r->value() == 0.0F ? 0.0F : r->value());
            } else {
                // The model's T4 is left as it was, so a failed press must also keep the previous
                // result in the read-out.
                ASSERT_NE(message, "");
                ++failures;
            }
        }
        for (const auto& [name, text] : texts) ASSERT_EQ(window->text(name), text) << name;
        ASSERT_EQ(window->option("O1")->isChecked() + window->option("O2")->isChecked(), 1);
        ASSERT_EQ(window->option("B1")->isChecked() + window->option("B2")->isChecked() + window->option("B3")->isChecked(), 1);
        ASSERT_GE(checkedGrade(), 0);
        expectCaptionsMatchSelection();
    }
    // Guards against a walk that proves little: it must have pressed often and met both failures
    // and successes.
    EXPECT_GT(presses, 100);
    EXPECT_GT(failures, 10);
    EXPECT_GT(presses - failures, 10);
}

}  // namespace
}  // namespace tirval::testing
