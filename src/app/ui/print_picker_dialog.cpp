/*
 * Shows the two print dialogs from coroutines. pickPrinter() gets the printers off the UI thread,
 * builds the list dialog and waits for it; confirmPrint() waits in the same way for Qt's print
 * dialog. DialogResult turns a dialog's end, whether finished or destroyed, into the value of a
 * co_await, and both methods then hand the dialog to dispose(). Dialogs are held by QPointer
 * because the parent window may delete them during the wait.
 */
#include "ui/print_picker_dialog.h"

#include "base/off_thread.h"
#include "l10n/tr.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <coroutine>
#include <memory>

namespace lumivare::ui {

namespace {

// Opens the dialog window-modal and resumes the awaiting coroutine with its result once it
// finishes, or with Rejected when the dialog is destroyed first (its window closed).
class DialogResult {
public:
    explicit DialogResult(QDialog *dialog) : dialog_(dialog) {}

    // A dialog that is already gone gives Rejected at once, without suspending.
    bool await_ready() const noexcept { return dialog_.isNull(); }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        // Both connections below hold their own copy of finish, so the handle is shared: whichever
        // signal comes first empties it for the other.
        auto pending = std::make_shared<std::coroutine_handle<>>(waiting);
        auto finish = [this, pending](int result) {
            // dispose() later destroys a finished dialog, which calls finish again when this
            // awaiter may be gone with its coroutine; the empty handle makes it return before any
            // member is touched.
            if (!*pending)
                return;
            const std::coroutine_handle<> handle = std::exchange(*pending, {});
            result_ = result;
            // Resuming through the event queue lets the signal, or the dialog's destructor, end
            // before the coroutine goes on.
            QMetaObject::invokeMethod(
                qApp, [handle] { handle.resume(); }, Qt::QueuedConnection);
        };
        QObject::connect(dialog_, &QDialog::finished, dialog_, finish);
        QObject::connect(dialog_, &QObject::destroyed, qApp, [finish] { finish(QDialog::Rejected); });
        dialog_->open();
    }

    int await_resume() const noexcept { return result_; }

private:
    QPointer<QDialog> dialog_;
    int result_ = QDialog::Rejected;
};

void dispose(const QPointer<QDialog> &dialog)
{
    if (dialog)
        dialog->deleteLater();
}

QDialog *makePrinterList(QWidget *parent, const QString &title, const QList<PrinterChoice> &printers)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName("print-picker");
    dialog->setWindowTitle(title);
    auto *layout = new QVBoxLayout(dialog);

    auto *list = new QListWidget(dialog);
    list->setObjectName("print-picker-list");
    for (const PrinterChoice &printer : printers) {
        // The text shown falls back to the address, but the data keeps the name as it came, even
        // when empty; pickPrinter() reads the data.
        auto *item = new QListWidgetItem(printer.name.isEmpty() ? printer.address : printer.name, list);
        item->setData(Qt::UserRole, printer.address);
        item->setData(Qt::UserRole + 1, printer.name);
    }
    layout->addWidget(list);
    if (printers.isEmpty()) {
        auto *empty = new QLabel(l10n::tr("No printers found"), dialog);
        empty->setObjectName("print-picker-empty");
        layout->addWidget(empty);
    }

    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *choose = buttons->addButton(l10n::tr("Choose"), QDialogButtonBox::AcceptRole);
    choose->setObjectName("print-picker-choose");
    QPushButton *cancel = buttons->addButton(l10n::tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("print-picker-cancel");
    layout->addWidget(buttons);

    choose->setEnabled(false);
    QObject::connect(list, &QListWidget::currentRowChanged, choose,
                     [choose](int row) { choose->setEnabled(row >= 0); });
    QObject::connect(list, &QListWidget::itemActivated, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Selected only after the connections stand, so that the row change enables the Choose button;
    // with an empty list the button stays disabled.
    if (!printers.isEmpty())
        list->setCurrentRow(0);
    return dialog;
}

} // namespace

PrintPickerDialog::PrintPickerDialog(QWidget *parent) : parent_(parent), source_(&PrintPickerDialog::systemPrinters) {}

void PrintPickerDialog::setPrinterSource(PrinterSource source)
{
    source_ = std::move(source);
}

QList<PrinterChoice> PrintPickerDialog::systemPrinters()
{
    QList<PrinterChoice> printers;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
        const QString description = info.description();
        printers.append({info.printerName(), description.isEmpty() ? info.printerName() : description});
    }
    return printers;
}

QCoro::Task<std::optional<PrinterChoice>> PrintPickerDialog::pickPrinter(QString title)
{
    // Copies: the picker may be gone when the list arrives.
    const QPointer<QWidget> parent = parent_;
    QCoro::Task<QList<PrinterChoice>> listing = runOffThread(source_);
    const QList<PrinterChoice> printers = co_await listing;

    QPointer<QDialog> dialog = makePrinterList(parent, title, printers);
    DialogResult finished(dialog);
    const int result = co_await finished;
    std::optional<PrinterChoice> choice;
    // An accepted dialog is hidden, not deleted, so its list still holds the chosen row. After a
    // cancel or a destroyed dialog the choice stays empty.
    if (dialog && result == QDialog::Accepted) {
        if (const QListWidgetItem *item = dialog->findChild<QListWidget *>("print-picker-list")->currentItem())
            choice = PrinterChoice{item->data(Qt::UserRole).toString(), item->data(Qt::UserRole + 1).toString()};
    }
    dispose(dialog);
    co_return choice;
}

QCoro::Task<bool> PrintPickerDialog::confirmPrint(QPrinter &printer)
{
    // The dialog works on the caller's printer through a pointer, so the printer must stay alive
    // through the wait.
    QPointer<QDialog> dialog = new QPrintDialog(&printer, parent_);
    dialog->setObjectName("print-dialog");
    DialogResult finished(dialog);
    const int result = co_await finished;
    dispose(dialog);
    co_return result == QDialog::Accepted;
}

} // namespace lumivare::ui
