// The printer picker and print dialog over a window, driven offscreen by object name.
#include "ui/print_picker_dialog.h"

#include "support/event_loop.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// The dialogs are children of window_ and are found through it by object name, so a test works on
// them as a user would while the picker's task is still open.
class PrintPickerDialogTest : public ::testing::Test {
protected:
    void SetUp() override { window_->show(); }

    ui::PrintPickerDialog pickerWith(QList<PrinterChoice> printers)
    {
        ui::PrintPickerDialog picker(window_.get());
        // The source holds its own copy of the list, because the parameter is gone by the time the
        // picker asks.
        picker.setPrinterSource([printers] { return printers; });
        return picker;
    }

    // The open dialog of that name, once it is shown.
    QDialog *openDialog(const char *name)
    {
        QDialog *dialog = nullptr;
        // The dialog is looked up again at each turn, since it may not exist yet when the task has
        // just been started.
        processEventsUntil([&] {
            dialog = window_->findChild<QDialog *>(name);
            return dialog && dialog->isVisible();
        });
        return dialog;
    }

    // Held by pointer so that a test can destroy the window while a dialog is open.
    std::unique_ptr<QWidget> window_ = std::make_unique<QWidget>();
};

// The first printer's address differs from its name, which shows which of the two the list
// displays.
const QList<PrinterChoice> kPrinters = {{"Canon_SELPHY_CP1500", "Canon SELPHY CP1500"}, {"HP_Office", "HP_Office"}};

} // namespace

TEST_F(PrintPickerDialogTest, ChoosingAPrinterAnswersItsAddressAndName)
{
    ui::PrintPickerDialog picker = pickerWith(kPrinters);
    QCoro::Task<std::optional<PrinterChoice>> picking = picker.pickPrinter("Choose a printer");
    QDialog *dialog = openDialog("print-picker");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Choose a printer");
    auto *list = dialog->findChild<QListWidget *>("print-picker-list");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Canon SELPHY CP1500");
    list->setCurrentRow(1);
    QTest::mouseClick(dialog->findChild<QPushButton *>("print-picker-choose"), Qt::LeftButton);

    // Awaited only after the click: before it, the task would wait for a choice that nobody makes.
    const std::optional<PrinterChoice> choice = await(std::move(picking));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->address, "HP_Office");
    EXPECT_EQ(choice->name, "HP_Office");
}

// With no printers the dialog still opens, but it shows a notice and its choose button is
// disabled, so cancelling is the way out. The answer is then an empty optional.
TEST_F(PrintPickerDialogTest, CancelOrNoPrintersAnswerNothing)
{
    ui::PrintPickerDialog picker = pickerWith({});
    QCoro::Task<std::optional<PrinterChoice>> picking = picker.pickPrinter("Choose a printer");
    QDialog *dialog = openDialog("print-picker");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->findChild<QLabel *>("print-picker-empty"));
    EXPECT_FALSE(dialog->findChild<QPushButton *>("print-picker-choose")->isEnabled());
    QTest::mouseClick(dialog->findChild<QPushButton *>("print-picker-cancel"), Qt::LeftButton);
    EXPECT_FALSE(await(std::move(picking)));
}

TEST_F(PrintPickerDialogTest, ClosingTheWindowEndsTheDialogs)
{
    ui::PrintPickerDialog picker = pickerWith(kPrinters);
    QCoro::Task<std::optional<PrinterChoice>> picking = picker.pickPrinter("Choose a printer");
    ASSERT_TRUE(openDialog("print-picker"));
    // Destroys the open dialog along with its parent. The suspended task must still come to an
    // end, with no choice, or the await below would never return.
    window_.reset();
    EXPECT_FALSE(await(std::move(picking)));
}

TEST_F(PrintPickerDialogTest, RejectedPrintDialogAnswersFalse)
{
    ui::PrintPickerDialog picker(window_.get());
    QPrinter printer;
    QCoro::Task<bool> confirming = picker.confirmPrint(printer);
    QDialog *dialog = openDialog("print-dialog");
    ASSERT_TRUE(dialog);
    // Closes the dialog as its cancel button would, so nothing is sent to the printer.
    dialog->reject();
    EXPECT_FALSE(await(std::move(confirming)));
}
