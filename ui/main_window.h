#pragma once

#include "platform/form.h"
#include "ui/calculate.h"

namespace tirval {

// The program's only window: the form built from the layout table, with its six handlers bound.
class MainWindow {
public:
    MainWindow();

    [[nodiscard]] QWidget* widget() const { return form_.window(); }
    [[nodiscard]] Form& form() { return form_; }

private:
    void report(const HandlerFailure& failure);

    Form form_;
};

}  // namespace tirval
