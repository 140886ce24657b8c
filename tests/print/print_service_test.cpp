// The print settings and print calls: dialogs answered by a fake picker that prints to PDF files.
#include "base/errors.h"
#include "base/preferences.h"
#include "fakes/fake_print_picker.h"
#include "l10n/tr.h"
#include "pdf_probe.h"
#include "print/print_service.h"
#include "support/event_loop.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Each test gets its own folder, preference file and service, so nothing stored by one test is
// read by another. The service is not loaded here: a test first writes the preferences it needs
// and then calls load() itself.
class PrintServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointer is shared with the service, so a test can change the picker's answers and
        // read its recorded dialogs after handing it over.
        picker_ = std::make_shared<FakePrintPicker>(dir_.path());
        service_.setPicker(picker_);
        photo_ = dir_.filePath("booth-strip.png");
        // 600 by 1800 pixels has the 1:3 shape of a 2x6 inch strip, and the left and right tones
        // let a rendered page show how many strips lie side by side. A failed write here keeps the
        // test body from running.
        ASSERT_TRUE(writeFile(photo_, twoToneImage({600, 1800}, Halves::leftRight)));
    }

    // The error text of a print call that must fail.
    template <typename ErrorType>
    QString failedPrint(const QString &path)
    {
        // The first handler also takes classes derived from ErrorType. Any other exception, or
        // none, records a failure and returns an empty text, so the calling test goes on and
        // compares.
        try {
            await(service_.printImage(path));
        } catch (const ErrorType &error) {
            return error.message();
        } catch (...) {
            ADD_FAILURE() << "another kind of error";
            return {};
        }
        ADD_FAILURE() << "the print did not fail";
        return {};
    }

    // The order matters: the folder must exist before the preferences name a file in it, and the
    // preferences before the service built on them. Destruction runs the other way round.
    QTemporaryDir dir_;
    Preferences prefs_{dir_.filePath("prefs.json")};
    PrintService service_{prefs_};
    std::shared_ptr<FakePrintPicker> picker_;
    QString photo_;
};

// An unreadable PDF gives -1, so it cannot be taken for one with no pages.
int pageCount(const QString &pdf)
{
    const auto sizes = pdfPageSizes(pdf);
    return sizes ? int(sizes->size()) : -1;
}

} // namespace

TEST_F(PrintServiceTest, UpdateClampsCopies)
{
    // update() stores values only after load(); without this call the preference checks below
    // would find nothing.
    service_.load();
    // Copies are held to 1 to 99: 0 and -3 become 1, 150 becomes 99, and both limits themselves
    // pass unchanged.
    const std::pair<int, int> cases[] = {{0, 1}, {150, 99}, {-3, 1}, {1, 1}, {99, 99}, {7, 7}};
    for (const auto &[given, stored] : cases) {
        service_.update({.copies = given});
        EXPECT_EQ(service_.copies(), stored) << given;
        EXPECT_EQ(prefs_.integer("print.copies"), stored) << given;
    }
}

TEST_F(PrintServiceTest, LoadReadsTheStoredSettings)
{
    struct Case {
        const char *size;
        qint64 copies;
        PrintSize expectedSize;
        int expectedCopies;
    };
    // Loading limits the copies just as update() does, so 500 reads as 99 and 0 as 1. An unknown
    // size falls back to in4x6, and the names are case-sensitive: "A5" is as unknown as "in9x9".
    const Case cases[] = {
        {"a5", 3, PrintSize::a5, 3},
        {"in2x6", 500, PrintSize::in2x6, 99},
        {"in9x9", 0, PrintSize::in4x6, 1},
        {"A5", 2, PrintSize::in4x6, 2},
    };
    for (const Case &c : cases) {
        prefs_.setText("print.size", c.size);
        prefs_.setInteger("print.copies", c.copies);
        // A new service for each case starts from its defaults, and the spy is attached before
        // load() so that its single signal is counted.
        PrintService service(prefs_);
        QSignalSpy changed(&service, &PrintService::changed);
        service.load();
        EXPECT_EQ(service.size(), c.expectedSize) << c.size;
        EXPECT_EQ(service.copies(), c.expectedCopies) << c.copies;
        EXPECT_EQ(changed.count(), 1);
    }

    prefs_.setTruth("print.auto", true);
    prefs_.setTruth("print.askEachTime", true);
    prefs_.setText("print.printerUrl", "Canon_SELPHY_CP1500");
    prefs_.setText("print.printerName", "Canon SELPHY CP1500");
    // The fixture's own service has not been loaded until now, so it reads these four values from
    // the preferences for the first time.
    service_.load();
    EXPECT_TRUE(service_.autoPrint());
    EXPECT_TRUE(service_.askEachTime());
    EXPECT_EQ(service_.printerUrl(), "Canon_SELPHY_CP1500");
    EXPECT_EQ(service_.printerName(), "Canon SELPHY CP1500");
}

TEST_F(PrintServiceTest, SaveWritesEveryKeyAndKeepsTheSharedOnes)
{
    struct Case {
        const char *engine;
        const char *writtenEngine;
    };
    // Saving keeps the engine "gdi" but replaces the unrecognised "other" with "xps".
    for (const Case c : {Case{"gdi", "gdi"}, Case{"other", "xps"}}) {
        prefs_.setText("print.engine.2", c.engine);
        prefs_.setText("print.driver.2", "winspool");
        // This key is absent before the save and must still be absent after it, while the driver
        // set above must keep its value.
        prefs_.remove("print.driverPrinter.2");
        prefs_.setText("print.printerUrl", "");
        PrintService service(prefs_);
        service.load();
        // Only two settings are named, yet the save also writes the others: copies as 1 and
        // askEachTime as false.
        service.update({.size = PrintSize::in5x7, .autoPrint = true});

        EXPECT_EQ(prefs_.text("print.size"), "in5x7");
        EXPECT_EQ(prefs_.integer("print.copies"), 1);
        EXPECT_EQ(prefs_.truth("print.auto"), true);
        EXPECT_EQ(prefs_.truth("print.askEachTime"), false);
        EXPECT_FALSE(prefs_.contains("print.printerUrl"));
        EXPECT_FALSE(prefs_.contains("print.printerName"));
        EXPECT_EQ(prefs_.text("print.engine.2"), c.writtenEngine);
        EXPECT_EQ(prefs_.text("print.driver.2"), "winspool");
        EXPECT_FALSE(prefs_.contains("print.driverPrinter.2"));
    }
}

TEST_F(PrintServiceTest, NothingIsSavedBeforeLoad)
{
    QSignalSpy changed(&service_, &PrintService::changed);
    // The new value counts in memory and is announced, but it is not written. Saving at this point
    // would put defaults over stored settings that have not been read yet.
    service_.update({.copies = 5});
    EXPECT_EQ(service_.copies(), 5);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(prefs_.contains("print.copies"));
}

TEST_F(PrintServiceTest, ChoosePrinterStoresThePick)
{
    service_.load();
    // This is the answer the fake gives when asked for a printer; resetting it later stands for a
    // cancelled choice.
    picker_->printer = PrinterChoice{"Canon_SELPHY_CP1500", "Canon SELPHY CP1500"};
    EXPECT_TRUE(await(service_.choosePrinter()));
    // One dialog was opened. Its title is compared with the literal Vietnamese text and not with a
    // call to l10n::tr, so a changed translation shows up here.
    EXPECT_EQ(picker_->pickerTitles, QStringList{QString::fromUtf8("Chọn máy in")});
    EXPECT_EQ(service_.printerUrl(), "Canon_SELPHY_CP1500");
    EXPECT_EQ(prefs_.text("print.printerUrl"), "Canon_SELPHY_CP1500");
    EXPECT_EQ(prefs_.text("print.printerName"), "Canon SELPHY CP1500");

    // Cancelled: nothing changes.
    picker_->printer.reset();
    // Attached after the first pick, so that the signal of that pick does not count against the
    // zero expected below.
    QSignalSpy changed(&service_, &PrintService::changed);
    EXPECT_FALSE(await(service_.choosePrinter()));
    EXPECT_EQ(service_.printerUrl(), "Canon_SELPHY_CP1500");
    EXPECT_EQ(prefs_.text("print.printerName"), "Canon SELPHY CP1500");
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PrintServiceTest, OnePagePerCopy)
{
    service_.load();
    service_.update({.copies = 2});
    // Created after update(), so that only the print calls add to the count of 4 at the end.
    QSignalSpy changed(&service_, &PrintService::changed);

    // The argument wins over the setting, unclamped; without it the setting counts.
    EXPECT_TRUE(await(service_.printImage(photo_, 3)));
    EXPECT_TRUE(await(service_.printImage(photo_)));

    ASSERT_EQ(picker_->printDialogs.size(), 2u);
    EXPECT_EQ(picker_->printDialogs[0].documentName, "booth-strip");
    EXPECT_EQ(pageCount(picker_->printDialogs[0].outputFile), 3);
    EXPECT_EQ(pageCount(picker_->printDialogs[1].outputFile), 2);
    const auto sizes = pdfPageSizes(picker_->printDialogs[0].outputFile);
    ASSERT_TRUE(sizes);
    // The size was never set, so the 4x6 inch default applies: 4 × 72 = 288 and 6 × 72 = 432
    // points.
    EXPECT_NEAR(sizes->front().width(), 288, 0.5);
    EXPECT_NEAR(sizes->front().height(), 432, 0.5);
    // The printer gets the same pages as the PDF: two strips side by side.
    const QImage page = renderPdfPage(picker_->printDialogs[0].outputFile, 3);
    // Each strip covers half the page and each tone half a strip, so the probes sit close to the
    // middle of the four quarters. A single strip stretched over the page would give red, red,
    // blue, blue instead.
    EXPECT_STREQ(toneName(toneAt(page, 0.12, 0.5)), "red");
    EXPECT_STREQ(toneName(toneAt(page, 0.38, 0.5)), "blue");
    EXPECT_STREQ(toneName(toneAt(page, 0.62, 0.5)), "red");
    EXPECT_STREQ(toneName(toneAt(page, 0.88, 0.5)), "blue");

    // Finished calls must leave the job count, or the service would look busy for good.
    EXPECT_EQ(service_.activeJobs(), 0);
    EXPECT_FALSE(service_.lastError());
    EXPECT_EQ(changed.count(), 4); // start and end of each call
}

TEST_F(PrintServiceTest, OnlyTheStripPaperIsForcedCustom)
{
    service_.load();
    service_.update({.size = PrintSize::in2x6});
    EXPECT_TRUE(await(service_.printImage(photo_)));
    service_.update({.size = PrintSize::a5});
    EXPECT_TRUE(await(service_.printImage(photo_)));

    ASSERT_EQ(picker_->printDialogs.size(), 2u);
    // The strip paper goes to the dialog as a custom size of 2 × 72 = 144 by 6 × 72 = 432 points,
    // while A5 keeps Qt's own page id.
    EXPECT_EQ(picker_->printDialogs[0].paperId, QPageSize::Custom);
    EXPECT_NEAR(picker_->printDialogs[0].paperPoints.width(), 144, 0.5);
    EXPECT_NEAR(picker_->printDialogs[0].paperPoints.height(), 432, 0.5);
    EXPECT_EQ(picker_->printDialogs[1].paperId, QPageSize::A5);
}

TEST_F(PrintServiceTest, AskEachTimeShowsTheDialogForAStoredPrinter)
{
    prefs_.setText("print.printerUrl", "Canon_SELPHY_CP1500");
    // With this off, a stored printer is used without a dialog: StoredPrinterThatIsGoneFails ends
    // with an error and no dialog recorded. The flag brings the dialog back although a printer is
    // stored.
    prefs_.setTruth("print.askEachTime", true);
    service_.load();
    EXPECT_TRUE(await(service_.printImage(photo_)));
    ASSERT_EQ(picker_->printDialogs.size(), 1u);
    EXPECT_EQ(pageCount(picker_->printDialogs[0].outputFile), 1);
}

TEST_F(PrintServiceTest, CancelledDialogPrintsNothing)
{
    service_.load();
    picker_->confirm = false;
    // Cancelling is a normal false result and not an error: the dialog is recorded, but no file is
    // written, no error is kept and the job is counted out.
    EXPECT_FALSE(await(service_.printImage(photo_)));
    ASSERT_EQ(picker_->printDialogs.size(), 1u);
    EXPECT_FALSE(QFile::exists(picker_->printDialogs[0].outputFile));
    EXPECT_FALSE(service_.lastError());
    EXPECT_EQ(service_.activeJobs(), 0);
}

TEST_F(PrintServiceTest, FailuresSetTheLastErrorAndReachTheCaller)
{
    service_.load();
    // A value other than the default, so the check further down can tell that failed prints leave
    // the settings alone.
    service_.update({.copies = 4});
    const QString corrupt = dir_.filePath("corrupt.jpg");
    // FF D8 is the marker that starts a JPEG, so this file exists and begins like a photo but
    // cannot be decoded. The space after D8 ends the hex escape.
    ASSERT_TRUE(writeFile(corrupt, "\xFF\xD8 not really a JPEG"));

    const QString missingText = failedPrint<FileSystemError>(dir_.filePath("missing.jpg"));
    // The message carries only the file name, without its folder.
    EXPECT_EQ(missingText, l10n::tr("Cannot read the file {name}.", {{"name", "missing.jpg"}}));
    EXPECT_EQ(service_.lastError(), missingText);
    EXPECT_EQ(service_.activeJobs(), 0);

    const QString corruptText = failedPrint<Error>(corrupt);
    EXPECT_EQ(corruptText, l10n::tr("Unsupported or unreadable image"));
    EXPECT_EQ(service_.lastError(), corruptText);

    // Both files are refused before a dialog opens, so the user is not asked about a print that
    // cannot happen.
    EXPECT_TRUE(picker_->printDialogs.empty());
    EXPECT_EQ(service_.copies(), 4);

    // The next call clears the error.
    EXPECT_TRUE(await(service_.printImage(photo_)));
    EXPECT_FALSE(service_.lastError());
}

TEST_F(PrintServiceTest, ADamagedJpegIsNotPrinted)
{
    service_.load();
    const QByteArray jpeg = twoToneImage({600, 900}, Halves::leftRight, "JPG");
    const QString cut = dir_.filePath("cut.jpg");
    // The first half keeps the JPEG header, and common decoders would still return a picture with
    // the lost part filled in. The service has to notice the cut and refuse, with a text of its
    // own that differs from the one for unreadable images.
    ASSERT_TRUE(writeFile(cut, jpeg.left(jpeg.size() / 2)));

    EXPECT_EQ(failedPrint<Error>(cut), l10n::tr("The file is damaged or incomplete: {name}", {{"name", "cut.jpg"}}));
    EXPECT_TRUE(picker_->printDialogs.empty());
}

TEST_F(PrintServiceTest, StoredPrinterThatIsGoneFails)
{
    prefs_.setText("print.printerUrl", "Gone_Printer");
    prefs_.setText("print.printerName", "Old Printer");
    service_.load();
    // A stored printer that cannot be found ends the call; there is no fallback to the dialog. The
    // text names the printer by its stored name and not by its URL.
    const QString text = failedPrint<Error>(photo_);
    EXPECT_EQ(text, l10n::tr("The printer {name} is not available.", {{"name", "Old Printer"}}));
    EXPECT_EQ(service_.lastError(), text);
    EXPECT_TRUE(picker_->printDialogs.empty());
    EXPECT_EQ(service_.activeJobs(), 0);
}

TEST_F(PrintServiceTest, PrintingWithoutADialogFails)
{
    // Without a picker, printing throws a StateError, whereas choosePrinter() just returns false,
    // the same as for a cancelled choice.
    service_.setPicker(nullptr);
    service_.load();
    EXPECT_EQ(failedPrint<StateError>(photo_), l10n::tr("No print dialog is available."));
    EXPECT_FALSE(await(service_.choosePrinter()));
}

TEST_F(PrintServiceTest, CallsRunAtOnceEachWithItsDocument)
{
    service_.load();
    // Holding the dialogs open keeps both calls unfinished until release(), so that they really
    // overlap. Their different copy counts, 1 and 2, tell the two outputs apart later.
    picker_->hold = true;
    QCoro::Task<bool> first = service_.printImage(photo_, 1);
    QCoro::Task<bool> second = service_.printImage(photo_, 2);
    // Running the event loop lets both calls get as far as their dialog. The assertion also guards
    // the indexing of printDialogs below.
    ASSERT_TRUE(processEventsUntil([&] { return picker_->printDialogs.size() == 2; }));
    EXPECT_EQ(service_.activeJobs(), 2);

    picker_->release();
    // A QCoro task can be moved but not copied, so it is handed over to await().
    EXPECT_TRUE(await(std::move(first)));
    EXPECT_TRUE(await(std::move(second)));
    EXPECT_EQ(service_.activeJobs(), 0);
    // The two calls reach the dialog in either order; each prints its own copies.
    std::vector<int> pages{pageCount(picker_->printDialogs[0].outputFile),
                           pageCount(picker_->printDialogs[1].outputFile)};
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
}
