/*
 * Answers printer and print dialogs from the fields a test sets: a call records what it was shown,
 * then replies, and with hold set a print dialog stays suspended until release().
 */
#include "fake_print_picker.h"

#include <QDir>
#include <QPrinter>

namespace lumivare::testing {

void FakePrintPicker::release()
{
    // Emptied before resuming, as a resumed coroutine may reach another held dialog and append to
    // held_ mid-loop.
    const std::vector<std::coroutine_handle<>> waiting = std::exchange(held_, {});
    for (std::coroutine_handle<> handle : waiting)
        handle.resume();
}

QCoro::Task<std::optional<PrinterChoice>> FakePrintPicker::pickPrinter(QString title)
{
    pickerTitles << title;
    co_return printer;
}

QCoro::Task<bool> FakePrintPicker::confirmPrint(QPrinter &target)
{
    const QPageSize paper = target.pageLayout().pageSize();
    const QString outputFile = QDir(outputFolder_).filePath(QString("print-%1.pdf").arg(printDialogs.size() + 1));
    printDialogs.push_back({target.docName(), paper.size(QPageSize::Point), paper.id(), outputFile});
    if (hold)
        co_await Held{this};
    if (!confirm)
        co_return false;
    target.setOutputFormat(QPrinter::PdfFormat);
    target.setOutputFileName(outputFile);
    co_return true;
}

} // namespace lumivare::testing
