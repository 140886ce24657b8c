#pragma once

#include "print/print_size.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace lumivare {

class Preferences;
class PrintPicker;

// The settings an update changes; absent fields keep theirs.
struct PrintSettingsUpdate {
    std::optional<PrintSize> size = std::nullopt;
    std::optional<int> copies = std::nullopt;
    std::optional<bool> autoPrint = std::nullopt;
    std::optional<bool> askEachTime = std::nullopt;
};

// Prints one image file (a photo, a booth strip or a composed sheet) on paper of the chosen size,
// one page per copy, straight on the stored printer or through the system print dialog, and
// keeps the print settings under the "print." preference keys. Emits changed() whenever its
// settings or its state (jobs under way, last error) change.
class PrintService : public QObject {
    Q_OBJECT
public:
    explicit PrintService(Preferences &preferences, QObject *parent = nullptr);
    ~PrintService() override;

    // The dialogs of printing; without one, choosePrinter answers false and a print that needs
    // the dialog fails.
    void setPicker(std::shared_ptr<PrintPicker> picker);

    PrintSize size() const { return size_; }
    int copies() const { return copies_; }
    bool autoPrint() const { return autoPrint_; }
    bool askEachTime() const { return askEachTime_; }
    const std::optional<QString> &printerUrl() const { return printerUrl_; }
    const std::optional<QString> &printerName() const { return printerName_; }

    // Print calls under way, and the text of the last failed one (cleared when one starts).
    int activeJobs() const { return activeJobs_; }
    const std::optional<QString> &lastError() const { return lastError_; }

    // Reads the settings from the store; saving does nothing before.
    void load();
    // Replaces the given settings (copies clamped to 1..99), saves, notifies.
    void update(const PrintSettingsUpdate &changes);

    // The printer picker titled "Choose a printer": stores the picked printer and answers true,
    // or answers false when cancelled.
    QCoro::Task<bool> choosePrinter();

    // Prints the file: copies (not clamped) default to the setting. Straight on the stored printer
    // unless askEachTime is set or none is stored; through the print dialog otherwise. Answers
    // the printer's (or the dialog's) answer; a failure sets lastError and is thrown on.
    QCoro::Task<bool> printImage(QString path, std::optional<int> copies = std::nullopt);

    // The PDF of max(copies, 1) pages of the image bytes on paper of the size.
    static QCoro::Task<QByteArray> buildPdf(QByteArray imageBytes, PrintSize size, int copies);

    static int clampCopies(qint64 copies);

signals:
    void changed();

private:
    void save();

    Preferences &preferences_;
    std::shared_ptr<PrintPicker> picker_;
    bool loaded_ = false;

    PrintSize size_ = PrintSize::in4x6;
    int copies_ = 1;
    bool autoPrint_ = false;
    bool askEachTime_ = false;
    std::optional<QString> printerUrl_;
    std::optional<QString> printerName_;
    // Kept for other builds sharing the store; written back as read.
    QString engine2_ = "xps";
    std::optional<QString> driver2_;
    std::optional<QString> driverPrinter2_;
    std::optional<QString> driverSize2_;

    int activeJobs_ = 0;
    std::optional<QString> lastError_;
};

} // namespace lumivare
