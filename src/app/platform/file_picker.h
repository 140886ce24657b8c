#pragma once

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace lumivare {

// A group of file types a save dialog offers: a label and its extensions ("JPEG", {"jpg"}).
struct FileTypeGroup {
    QString label;
    QStringList extensions;
};

// The platform's open-folder, open-file and save dialogs. Services take this interface so they stay free of
// widgets; the user interface implements it with Qt's dialogs and tests answer it themselves.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // The chosen folder, or none when cancelled.
    virtual QCoro::Task<std::optional<QString>> chooseFolder(QString confirmText) = 0;
    // An existing file of the group's types to open, or none when cancelled. The confirm button
    // reads confirmText.
    virtual QCoro::Task<std::optional<QString>> chooseFile(FileTypeGroup group, QString confirmText) = 0;
    // Several existing files of the group's types, in the order chosen; empty when cancelled.
    virtual QCoro::Task<QStringList> chooseFiles(FileTypeGroup group, QString confirmText) = 0;
    // The chosen file path, or none when cancelled. No groups means any type.
    virtual QCoro::Task<std::optional<QString>> chooseSaveLocation(QString suggestedName,
                                                                   std::vector<FileTypeGroup> groups) = 0;
};

// The folder chooser with the given confirm button text, or the translated "Open".
QCoro::Task<std::optional<QString>> pickFolder(FilePicker &picker, std::optional<QString> confirm = std::nullopt);

// The open-file chooser for one file, or for several, with the given confirm button text or the
// translated "Open".
QCoro::Task<std::optional<QString>> pickFile(FilePicker &picker, FileTypeGroup group,
                                             std::optional<QString> confirm = std::nullopt);
QCoro::Task<QStringList> pickFiles(FilePicker &picker, FileTypeGroup group,
                                   std::optional<QString> confirm = std::nullopt);

// The save dialog with a suggested file name and the file types offered (default: any type).
QCoro::Task<std::optional<QString>> pickSaveLocation(FilePicker &picker, QString suggestedName,
                                                     std::vector<FileTypeGroup> acceptedTypeGroups = {});

} // namespace lumivare
