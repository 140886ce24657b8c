#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class QPrinter;

namespace lumivare {

// A printer as the system names it: on CUPS the address is the queue's name, the name its
// description.
struct PrinterChoice {
    QString address;
    QString name;
};

// The dialogs of printing, implemented by the screens (a Qt dialog over the window) and answered
// directly by tests, so that the print service has no widgets.
class PrintPicker {
public:
    virtual ~PrintPicker() = default;

    // The printer picker with the given title; nothing when the user cancels.
    virtual QCoro::Task<std::optional<PrinterChoice>> pickPrinter(QString title) = 0;

    // The system print dialog for the printer, which holds the document's name and page format
    // (a custom paper when it must not be matched to another). True when the user chose to
    // print; the printer then holds the user's choices (printer, copies, output file).
    // The printer outlives the returned task.
    virtual QCoro::Task<bool> confirmPrint(QPrinter &printer) = 0;
};

} // namespace lumivare
