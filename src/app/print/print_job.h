#pragma once

#include "print/print_size.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace lumivare {

class PrintPicker;

// One print call with the settings it started with; it owns all it needs, so it runs to its end
// whatever happens to the service that started it.
struct PrintJob {
    QString path;
    int copies = 1;
    PrintSize size = PrintSize::in4x6;
    std::optional<QString> printerUrl;
    std::optional<QString> printerName;
    bool askEachTime = false;
    std::shared_ptr<PrintPicker> picker;
};

// Reads and decodes the file off the UI thread, then paints its pages, also off the UI thread,
// on the stored printer, or on the printer the user confirms in the print dialog. Answers the
// printer's answer (false when the dialog is cancelled); throws lumivare::Error on failure.
QCoro::Task<bool> runPrintJob(PrintJob job);

// The PDF document of the image bytes, built off the UI thread; throws lumivare::Error.
QCoro::Task<QByteArray> buildPrintPdf(QByteArray imageBytes, PrintSize size, int copies);

} // namespace lumivare
