#include "print/print_job.h"

#include "base/errors.h"
#include "base/off_thread.h"
#include "l10n/tr.h"
#include "print/print_fault.h"
#include "print/print_image.h"
#include "print/print_painter.h"
#include "print/print_picker.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace lumivare {

namespace {

// Awaits work whose faults become the errors callers see.
template <typename T>
QCoro::Task<T> withUserErrors(QCoro::Task<T> work)
{
    try {
        T value = co_await work;
        co_return value;
    } catch (const PrintFault &fault) {
        throwAsError(fault);
    }
}

// The paper of a print: a 2 x 6 strip must stay a custom paper of its own size; the other sizes
// may take the printer's paper of the same size.
QPageLayout printerPageFormat(PrintSize size)
{
    return pageFormat(size, size == PrintSize::in2x6 ? PaperMatch::exact : PaperMatch::printerPaper);
}

} // namespace

QCoro::Task<bool> runPrintJob(PrintJob job)
{
    const int pixelLimit = printPixelLimit(job.size);
    QCoro::Task<QImage> decoding = withUserErrors(
        runOffThread([path = job.path, pixelLimit] { return decodePrintImage(readPrintFile(path), pixelLimit); }));
    const QImage image = co_await decoding;

    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    const bool direct = job.printerUrl && !job.askEachTime;
    if (direct) {
        // An unknown name would leave the printer on the system's default one.
        if (QPrinterInfo::printerInfo(*job.printerUrl).isNull())
            throw Error(l10n::tr("The printer {name} is not available.",
                                 {{"name", job.printerName.value_or(*job.printerUrl)}}));
        printer->setPrinterName(*job.printerUrl);
    } else {
        if (!job.picker)
            throw StateError(l10n::tr("No print dialog is available."));
        if (job.printerUrl)
            printer->setPrinterName(*job.printerUrl);
    }
    printer->setDocName(QFileInfo(job.path).completeBaseName());
    printer->setFullPage(true);
    printer->setPageLayout(printerPageFormat(job.size));
    if (!direct) {
        // The pages keep the size's layout whatever paper the user picks in the dialog.
        QCoro::Task<bool> confirming = job.picker->confirmPrint(*printer);
        const bool confirmed = co_await confirming;
        if (!confirmed)
            co_return false;
    }
    QCoro::Task<bool> painting = withUserErrors(runOffThread([printer, image, size = job.size, copies = job.copies] {
        paintPrintPages(*printer, image, size, copies);
        return true;
    }));
    const bool printed = co_await painting;
    co_return printed;
}

QCoro::Task<QByteArray> buildPrintPdf(QByteArray imageBytes, PrintSize size, int copies)
{
    const QPageLayout format = pageFormat(size);
    const int pixelLimit = printPixelLimit(size);
    QCoro::Task<QByteArray> writing =
        withUserErrors(runOffThread([bytes = std::move(imageBytes), size, format, pixelLimit, copies] {
            return writePrintPdf(decodePrintImage(bytes, pixelLimit), size, format, copies);
        }));
    QByteArray pdf = co_await writing;
    co_return pdf;
}

} // namespace lumivare
