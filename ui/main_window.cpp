// The road of a press: the layout table (layout_table.cpp) describes every control; Form builds
// the Qt window from it; a click on "ВЫЧИСЛИТЬ" runs calculate() (calculate.cpp), which reads the
// buttons and boxes through the Controls interface, converts the texts (number_text.cpp), runs
// the formula (core/formulas.cpp) and puts the result's text into T4. A click on a mode or shape
// button runs switchCaptions() (switching.cpp). A failure is worded by failureMessage() and shown
// here; the window stays open and unchanged.
#include "ui/main_window.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

#include "ui/failure_message.h"
#include "ui/layout_table.h"
#include "ui/switching.h"

namespace tirval {

MainWindow::MainWindow() : form_(mainForm(), layoutTable()) {
    for (const char* button : {"O1", "O2", "B1", "B2", "B3"}) {
        form_.onClick(button, [this, button] {
            if (auto failure = switchCaptions(form_, button)) report(*failure);
        });
    }
    form_.onClick("Command1", [this] {
        if (auto failure = calculate(form_)) report(*failure);
    });
}

void MainWindow::report(const HandlerFailure& failure) {
    QMessageBox::warning(widget(), widget()->windowTitle(),
                         QString::fromStdString(failureMessage(failure)));
    // Back to the box that needs correcting, when there is one.
    if (QWidget* box = form_.control(failure.control); box != nullptr && box->isVisible()) {
        widget()->activateWindow();
        box->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
    }
}

}  // namespace tirval
