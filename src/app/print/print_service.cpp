/*
 * Holds the print settings in memory, mirrors them to the preferences and starts print jobs with a
 * copy of them. load() comes first, since save() writes nothing until then; afterwards each change
 * goes through the fields, save() and changed() in that order. The coroutines may outlive the
 * service, so after a wait they test a QPointer to it before touching a member.
 */
#include "print/print_service.h"

#include "base/errors.h"
#include "base/preferences.h"
#include "l10n/tr.h"
#include "print/print_job.h"
#include "print/print_picker.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace lumivare {

namespace {

Q_LOGGING_CATEGORY(lcPrint, "lumivare.print")

const QString kSize = "print.size";
const QString kCopies = "print.copies";
const QString kAuto = "print.auto";
const QString kAskEachTime = "print.askEachTime";
const QString kPrinterUrl = "print.printerUrl";
const QString kPrinterName = "print.printerName";
const QString kEngine2 = "print.engine.2";
const QString kDriver2 = "print.driver.2";
const QString kDriverPrinter2 = "print.driverPrinter.2";
const QString kDriverSize2 = "print.driverSize.2";

// An empty stored text counts as none.
std::optional<QString> storedText(const Preferences &preferences, const QString &key)
{
    std::optional<QString> text = preferences.text(key);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

void writeOptional(Preferences &preferences, const QString &key, const std::optional<QString> &value)
{
    if (value)
        preferences.setText(key, *value);
    else
        preferences.remove(key);
}

} // namespace

PrintService::PrintService(Preferences &preferences, QObject *parent) : QObject(parent), preferences_(preferences) {}

PrintService::~PrintService() = default;

void PrintService::setPicker(std::shared_ptr<PrintPicker> picker)
{
    picker_ = std::move(picker);
}

int PrintService::clampCopies(qint64 copies)
{
    // Clamps in 64 bits before narrowing: a stored 5000000000 gives 99 instead of a wrapped int,
    // and 0 gives 1.
    return int(std::clamp<qint64>(copies, 1, 99));
}

void PrintService::load()
{
    size_ = preferences_.member(kSize, printSizeFromText, PrintSize::in4x6);
    copies_ = clampCopies(preferences_.integer(kCopies, 1));
    autoPrint_ = preferences_.truth(kAuto, false);
    askEachTime_ = preferences_.truth(kAskEachTime, false);
    printerUrl_ = storedText(preferences_, kPrinterUrl);
    printerName_ = storedText(preferences_, kPrinterName);
    // Only the exact text "gdi" is kept; a missing or different one is held as "xps", which the
    // next save() writes.
    engine2_ = preferences_.text(kEngine2, {}) == "gdi" ? "gdi" : "xps";
    driver2_ = preferences_.text(kDriver2);
    driverPrinter2_ = preferences_.text(kDriverPrinter2);
    driverSize2_ = preferences_.text(kDriverSize2);
    // Set before changed() is emitted, so that a slot calling update() can already save.
    loaded_ = true;
    emit changed();
}

void PrintService::update(const PrintSettingsUpdate &changes)
{
    if (changes.size)
        size_ = *changes.size;
    if (changes.copies)
        copies_ = clampCopies(*changes.copies);
    if (changes.autoPrint)
        autoPrint_ = *changes.autoPrint;
    if (changes.askEachTime)
        askEachTime_ = *changes.askEachTime;
    save();
    emit changed();
}

void PrintService::save()
{
    // Until load() has run the fields hold defaults, and writing them would replace the user's
    // stored settings.
    if (!loaded_)
        return;
    preferences_.setText(kSize, toText(size_));
    preferences_.setInteger(kCopies, copies_);
    preferences_.setTruth(kAuto, autoPrint_);
    preferences_.setTruth(kAskEachTime, askEachTime_);
    writeOptional(preferences_, kPrinterUrl, printerUrl_);
    writeOptional(preferences_, kPrinterName, printerName_);
    preferences_.setText(kEngine2, engine2_);
    writeOptional(preferences_, kDriver2, driver2_);
    writeOptional(preferences_, kDriverPrinter2, driverPrinter2_);
    writeOptional(preferences_, kDriverSize2, driverSize2_);
}

QCoro::Task<bool> PrintService::choosePrinter()
{
    // This copy keeps the picker alive while its dialog is open, even if setPicker() replaces it
    // or the service goes away.
    const std::shared_ptr<PrintPicker> picker = picker_;
    if (!picker) {
        qCWarning(lcPrint) << "no printer picker";
        co_return false;
    }
    QPointer<PrintService> self(this);
    QCoro::Task<std::optional<PrinterChoice>> picking = picker->pickPrinter(l10n::tr("Choose a printer"));
    const std::optional<PrinterChoice> choice = co_await picking;
    // `self` comes first because the service may have been destroyed during the wait. An empty
    // address counts as no choice, so the stored printer stays.
    if (!self || !choice || choice->address.isEmpty())
        co_return false;
    printerUrl_ = choice->address;
    // Without a name the old one is cleared too, or the previous printer's name would stand beside
    // the new address.
    printerName_ = choice->name.isEmpty() ? std::nullopt : std::optional<QString>(choice->name);
    save();
    emit changed();
    co_return true;
}

QCoro::Task<bool> PrintService::printImage(QString path, std::optional<int> copies)
{
    QPointer<PrintService> self(this);
    // Everything is copied before the first wait, so an update() during printing affects only
    // later jobs.
    PrintJob job{path, copies.value_or(copies_), size_, printerUrl_, printerName_, askEachTime_, picker_};
    ++activeJobs_;
    lastError_.reset();
    emit changed();

    bool answer = false;
    // The exception is parked so that the job count also goes down after a failure; it is thrown
    // on once the state is settled.
    std::exception_ptr failure;
    try {
        QCoro::Task<bool> printing = runPrintJob(std::move(job));
        answer = co_await printing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        --activeJobs_;
        // Success leaves lastError_ alone: with two jobs under way, the failure of one stays
        // readable when the other ends well.
        if (failure)
            lastError_ = errorText(failure, l10n::tr("Printing failed."));
        emit changed();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return answer;
}

QCoro::Task<QByteArray> PrintService::buildPdf(QByteArray imageBytes, PrintSize size, int copies)
{
    return buildPrintPdf(std::move(imageBytes), size, copies);
}

} // namespace lumivare
