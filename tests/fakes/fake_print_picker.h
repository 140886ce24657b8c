#pragma once
// A print picker answered by the test: a printer choice, and a print dialog that prints to a PDF.

#include "print/print_picker.h"

#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <coroutine>
#include <vector>

namespace lumivare::testing {

class FakePrintPicker : public PrintPicker {
public:
    explicit FakePrintPicker(QString outputFolder) : outputFolder_(std::move(outputFolder)) {}

    // What the dialogs answer.
    std::optional<PrinterChoice> printer;
    bool confirm = true;
    // When set, each print dialog waits until release().
    bool hold = false;

    // What the dialogs were shown.
    struct PrintDialog {
        QString documentName;
        QSizeF paperPoints;
        QPageSize::PageSizeId paperId = QPageSize::Custom;
        QString outputFile; // where the confirmed print is written
    };
    QStringList pickerTitles;
    std::vector<PrintDialog> printDialogs;

    void release();

    QCoro::Task<std::optional<PrinterChoice>> pickPrinter(QString title) override;
    QCoro::Task<bool> confirmPrint(QPrinter &printer) override;

private:
    struct Held {
        FakePrintPicker *picker;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) { picker->held_.push_back(waiting); }
        void await_resume() const noexcept {}
    };

    QString outputFolder_;
    std::vector<std::coroutine_handle<>> held_;
};

} // namespace lumivare::testing
