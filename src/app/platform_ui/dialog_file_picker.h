#pragma once

#include "platform/file_picker.h"

#include <QPointer>
#include <QWidget>

namespace lumivare {

// The folder chooser, the open-file chooser and the save dialog as Qt's file dialogs (the
// desktop's own where the platform offers them), window-modal over the given window. The
// dialog's objectName is "folder-chooser", "file-chooser" (one file or several) or "save-chooser".
class DialogFilePicker final : public FilePicker {
public:
    explicit DialogFilePicker(QWidget *window = nullptr);

    QCoro::Task<std::optional<QString>> chooseFolder(QString confirmText) override;
    QCoro::Task<std::optional<QString>> chooseFile(FileTypeGroup group, QString confirmText) override;
    QCoro::Task<QStringList> chooseFiles(FileTypeGroup group, QString confirmText) override;
    QCoro::Task<std::optional<QString>> chooseSaveLocation(QString suggestedName,
                                                           std::vector<FileTypeGroup> groups) override;

    // "JPEG (*.jpg *.jpeg)" for each group.
    static QStringList nameFilters(const std::vector<FileTypeGroup> &groups);

private:
    QPointer<QWidget> window_;
};

} // namespace lumivare
