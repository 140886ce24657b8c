#pragma once

#include "print/print_picker.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace lumivare::ui {

// The dialogs of printing over a window: a list of the system's printers to pick one from, and
// Qt's print dialog. Both open window-modal over the parent and never block the UI thread.
class PrintPickerDialog : public PrintPicker {
public:
    using PrinterSource = std::function<QList<PrinterChoice>()>;

    explicit PrintPickerDialog(QWidget *parent);

    // Where the printer list comes from (the system's CUPS queues unless tests set another);
    // it is called off the UI thread.
    void setPrinterSource(PrinterSource source);

    // The CUPS queues: address = queue name, name = its description (the queue name without one).
    static QList<PrinterChoice> systemPrinters();

    QCoro::Task<std::optional<PrinterChoice>> pickPrinter(QString title) override;
    QCoro::Task<bool> confirmPrint(QPrinter &printer) override;

private:
    QPointer<QWidget> parent_;
    PrinterSource source_;
};

} // namespace lumivare::ui
