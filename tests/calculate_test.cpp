/*
 * Runs calculate() against a FakeWindow and checks the three things a press leaves behind: the
 * returned failure, the control states and the log of control accesses. An empty return means no
 * failure, even when nothing was written. The log tests pin exact order and counts, so one extra
 * or moved read in calculate() breaks them. That order matters because the result is written
 * between reads: a control failing before the write leaves T4 alone, one failing after it does
 * not.
 */
#include "ui/calculate.h"

#include <gtest/gtest.h>

#include "fake_window.h"
#include "platform/number_text.h"
#include "ui/failure_message.h"

namespace tirval {
namespace {

using testing::FakeWindow;

// One press: the mode and shape to select, the raw box texts, and the result of calling the
// formula directly. T1 holds the length in mode O1 and the weight in mode O2.
struct Combination {
    const char* mode;
    const char* shape;
    const char* t1;
    const char* t2;
    const char* t3;
    FormulaResult expected;
};

TEST(Calculate, WritesTheFormulaResultForEveryCombination) {
    const float rho = 8.92F;  // C1, selected at start
    // The texts and the formula arguments must describe the same numbers; "10,84" with a decimal
    // comma pairs with 10.84.
    const Combination cases[] = {
        // T3 holds junk where it is not read.
        {"O1", "B1", "1000", "10", "junk", weightOfBar(rho, 1000, 10)},
        {"O1", "B2", "2000", "2", "1000", weightOfSheet(rho, 2000, 2, 1000)},
        {"O1", "B3", "1000", "50", "5", weightOfTube(rho, 1000, 50, 5)},
        {"O2", "B1", "1000", "10", "", lengthOfBar(rho, 1000, 10)},
        {"O2", "B2", "10,84", "2", "1000", lengthOfSheet(rho, 10.84, 2, 1000)},
        {"O2", "B3", "3", "50", "5", lengthOfTube(rho, 3, 50, 5)},
    };
    for (const Combination& c : cases) {
        FakeWindow w;
        w.select(c.mode);
        w.select(c.shape);
        w.type("T1", c.t1);
        w.type("T2", c.t2);
        w.type("T3", c.t3);
        // Snapshot of every control, taken after typing so that only calculate() can cause a
        // difference.
        auto before = w.controls;
        EXPECT_FALSE(calculate(w).has_value()) << c.mode << c.shape;
        ASSERT_TRUE(c.expected.ok());
        EXPECT_EQ(w.textOf("T4"), numberToText(c.expected.value())) << c.mode << c.shape;
        // Carries the one permitted change into the snapshot, so the whole-map comparison catches
        // any other.
        before["T4"].text = w.textOf("T4");
        EXPECT_EQ(w.controls, before) << "only T4 may change";
    }
}

TEST(Calculate, StartStateReadsInTheDocumentedOrder) {
    FakeWindow w;
    w.type("T1", "1000");
    w.type("T2", "10");
    ASSERT_FALSE(calculate(w).has_value());
    EXPECT_EQ(w.textOf("T4"), "0,7005679");

    std::vector<std::string> expected{"value O1"};
    // All 39 grades are read although C1, the first, is already selected: the scan does not stop
    // at a match.
    for (int n = 1; n <= 39; ++n) expected.push_back("value C" + std::to_string(n));
    // The bar reads T2 twice, and B2, B3 and O2 are still queried after the write to T4.
    for (const char* op : {"value B1", "text T1", "text T2", "text T2", "put T4", "value B2",
                           "value B3", "value O2"}) {
        expected.emplace_back(op);
    }
    EXPECT_EQ(w.log, expected);
}

TEST(Calculate, LengthBarReadsT1LastAndTubeReadsT3) {
    FakeWindow w;
    w.select("O2");
    w.type("T1", "1000");
    w.type("T2", "10");
    ASSERT_FALSE(calculate(w).has_value());
    EXPECT_EQ(w.textOf("T4"), numberToText(1427413.38F));
    ASSERT_EQ(w.log.size(), 48U);
    // 42 entries come first: O1, O2, 39 grades and B1. The next four are the bar's own reads and
    // its write.
    EXPECT_EQ(std::vector<std::string>(w.log.begin() + 42, w.log.begin() + 46),
              (std::vector<std::string>{"text T2", "text T2", "text T1", "put T4"}));

    FakeWindow tube;
    tube.select("B3");
    tube.type("T1", "1000");
    tube.type("T2", "50");
    tube.type("T3", "5");
    ASSERT_FALSE(calculate(tube).has_value());
    ASSERT_EQ(tube.log.size(), 49U);
    // Here O1 is selected, so O2 comes last and only O1 and the 39 grades, 40 entries, precede the
    // shapes.
    EXPECT_EQ(std::vector<std::string>(tube.log.begin() + 40, tube.log.end()),
              (std::vector<std::string>{"value B1", "value B2", "value B3", "text T1", "text T2",
                                        "text T2", "text T3", "put T4", "value O2"}));
}

TEST(Calculate, ResultFollowsTheSelectedGrade) {
    FakeWindow w;
    w.type("T1", "1000");
    w.type("T2", "10");
    w.select("C14");
    ASSERT_FALSE(calculate(w).has_value());
    // Same bar as at the start state, so the results differ by density alone: 0.2128 / 0.7006 *
    // 8.92 gives about 2.71 for C14.
    EXPECT_EQ(w.textOf("T4"), numberToText(0.212840691F));
}

struct FailureCase {
    const char* what;
    const char* mode;
    const char* shape;
    const char* t1;
    const char* t2;
    const char* t3;
    HandlerFailure::Kind kind;
    // The box to correct, or empty when no single box is to blame.
    const char* control;
    const char* message;
};

TEST(Calculate, FailedPressChangesNothingAndSaysWhy) {
    using K = HandlerFailure::Kind;
    // Text failures come from reading a box, Arithmetic ones from numbers that were read properly.
    // In the last case 1e35 and 1e5 are both readable, but the weight is about 7e39, above the
    // float limit of about 3.4e38.
    const FailureCase cases[] = {
        {"empty diameter", "O1", "B1", "1000", "", "", K::Text, "T2",
         "Поле «ДИАМЕТР, мм» не заполнено. Введите число."},
        {"letters in the length", "O1", "B1", "сто", "10", "", K::Text, "T1",
         "В поле «ДЛИНА, мм» должно стоять число, например 12,5 или 1,5e3. Исправьте его и нажмите "
         "«ВЫЧИСЛИТЬ» ещё раз."},
        {"empty width", "O1", "B2", "1000", "2", "", K::Text, "T3",
         "Поле «ШИРИНА, мм» не заполнено. Введите число."},
        {"weight out of range", "O2", "B3", "1e400", "10", "1", K::Text, "T1",
         "Число в поле «ВЕС, кг» слишком велико."},
        {"zero diameter", "O2", "B1", "5", "0", "", K::Arithmetic, "T2",
         "Длину вычислить нельзя: диаметр равен 0, а делить на ноль нельзя."},
        {"0 ÷ 0", "O2", "B1", "0", "0", "", K::Arithmetic, "T2",
         "Длину вычислить нельзя: вес равен 0 и диаметр равен 0, а частное 0 ÷ 0 не определено."},
        {"zero sheet width", "O2", "B2", "5", "2", "0", K::Arithmetic, "T3",
         "Длину вычислить нельзя: ширина равна 0, а делить на ноль нельзя."},
        {"wall equals diameter", "O2", "B3", "5", "10", "10", K::Arithmetic, "T3",
         "Длину вычислить нельзя: толщина стенки равна диаметру, и сечение трубы равно 0, а делить "
         "на ноль нельзя."},
        {"too heavy", "O1", "B1", "1e35", "1e5", "", K::Arithmetic, "",
         "Результат слишком велик, чтобы его вычислить. Проверьте введённые числа."},
    };
    for (const FailureCase& c : cases) {
        FakeWindow w;
        w.select(c.mode);
        w.select(c.shape);
        w.type("T1", c.t1);
        w.type("T2", c.t2);
        w.type("T3", c.t3);
        // A non-empty old result makes clearing T4 as visible as overwriting it.
        w.type("T4", "previous");
        const auto before = w.controls;
        const auto failure = calculate(w);
        // Must be an ASSERT: the lines below dereference the optional.
        ASSERT_TRUE(failure.has_value()) << c.what;
        EXPECT_EQ(failure->kind, c.kind) << c.what;
        EXPECT_EQ(failure->control, c.control) << c.what;
        EXPECT_EQ(failureMessage(*failure), c.message) << c.what;
        EXPECT_EQ(w.controls, before) << c.what;
        // The program goes on: the same window computes once the input is mended.
        w.type("T1", "1");
        w.type("T2", "10");
        // These values suit every mode and shape in the table: nothing is zero, and the wall of 1
        // stays below the diameter of 10.
        w.type("T3", "1");
        EXPECT_FALSE(calculate(w).has_value()) << c.what;
    }
}

TEST(Calculate, ControlFailureStopsThePress) {
    FakeWindow w;
    w.type("T1", "1000");
    w.type("T2", "10");
    // The failing access is named in the same form as a log entry.
    w.failing = "text T2";
    const auto failure = calculate(w);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind, HandlerFailure::Kind::Control);
    EXPECT_EQ(failure->control, "T2");
    EXPECT_EQ(failure->status, w.failingStatus);
    EXPECT_EQ(w.textOf("T4"), "");
    EXPECT_EQ(failureMessage(*failure),
              "Внутренняя ошибка: элемент окна «T2» не ответил (код -2147467259).");

    // A failure after the write leaves the new result in place.
    FakeWindow late;
    late.type("T1", "1000");
    late.type("T2", "10");
    // B2 is queried just after the bar's result is put into T4, so this is the earliest failure
    // that follows the write.
    late.failing = "value B2";
    ASSERT_TRUE(calculate(late).has_value());
    EXPECT_EQ(late.textOf("T4"), "0,7005679");
}

TEST(Calculate, WritesNothingWithoutAModeOrAShape) {
    FakeWindow w;
    // Cleared directly, since selecting another mode would leave one active.
    w.controls["O1"].selected = false;
    EXPECT_FALSE(calculate(w).has_value());
    // Without a mode neither grades nor shapes are queried.
    EXPECT_EQ(w.log, (std::vector<std::string>{"value O1", "value O2"}));

    FakeWindow noShape;
    noShape.controls["B1"].selected = false;
    noShape.type("T1", "1");
    EXPECT_FALSE(calculate(noShape).has_value());
    // O1, the 39 grades, the three shapes and O2: no text is read and nothing is put, although T1
    // is filled.
    EXPECT_EQ(noShape.log.size(), 1U + 39U + 3U + 1U);
    EXPECT_EQ(noShape.textOf("T4"), "");
}

}  // namespace
}  // namespace tirval
