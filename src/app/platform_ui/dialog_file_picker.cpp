/*
 * Answers file requests with Qt dialogs while the event loop keeps running. Each method sets up a
 * new dialog and passes it to answersOf, which turns the dialog's signals into a future and awaits
 * it. The dialog deletes itself after its answer, so the methods must not touch it once the wait
 * is over.
 */
#include "platform_ui/dialog_file_picker.h"

#include <QCoro/QCoroFuture>
#include <QFileDialog>
#include <QPromise>

#include <memory>

namespace lumivare {

namespace {

// Opens the dialog and waits for its answer without blocking the event loop: the chosen paths,
// or none when it is cancelled or destroyed (its window closed) first. The dialog is deleted
// afterwards.
QCoro::Task<QStringList> answersOf(QFileDialog *dialog)
{
    // Shared by both handlers below, so the promise lives as long as either connection does.
    auto promise = std::make_shared<QPromise<QStringList>>();
    promise->start();
    const QFuture<QStringList> future = promise->future();
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, promise](int result) {
        // The paths are read here because the dialog is gone soon after. The result is checked
        // first, since a cancelled dialog can still have a selection.
        promise->addResult(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
        promise->finish();
        dialog->deleteLater();
    });
    // Ignored when the dialog has answered already.
    QObject::connect(dialog, &QObject::destroyed, [promise] {
        // QObject emits destroyed when the file dialog part is already torn down, so this handler
        // touches the promise alone.
        promise->addResult(QStringList());
        promise->finish();
    });
    // Both signals are connected before the dialog opens, so no answer can be missed. Unlike exec,
    // open returns at once.
    dialog->open();
    co_return co_await future;
}

// The first chosen path, or none.
QCoro::Task<std::optional<QString>> answerOf(QFileDialog *dialog)
{
    const QStringList chosen = co_await answersOf(dialog);
    co_return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen.first());
}

QFileDialog *openFileDialog(QWidget *window, const FileTypeGroup &group, const QString &confirmText,
                            QFileDialog::FileMode mode)
{
    auto *dialog = new QFileDialog(window);
    dialog->setObjectName("file-chooser");
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(mode);
    dialog->setLabelText(QFileDialog::Accept, confirmText);
    // A group without extensions sets no filter, since its pattern list would be empty; the dialog
    // then keeps its default.
    if (!group.extensions.isEmpty())
        dialog->setNameFilters(DialogFilePicker::nameFilters({group}));
    return dialog;
}

} // namespace

DialogFilePicker::DialogFilePicker(QWidget *window) : window_(window) {}

QStringList DialogFilePicker::nameFilters(const std::vector<FileTypeGroup> &groups)
{
    QStringList filters;
    for (const FileTypeGroup &group : groups) {
        QStringList patterns;
        for (const QString &extension : group.extensions)
            patterns << QStringLiteral("*.") + extension;
        // The two-argument form of arg replaces both places in one pass, so a label that contains
        // "%2" is left as it is. Extensions are expected without a dot: "jpg" becomes "*.jpg".
        filters << QStringLiteral("%1 (%2)").arg(group.label, patterns.join(' '));
    }
    return filters;
}

QCoro::Task<std::optional<QString>> DialogFilePicker::chooseFolder(QString confirmText)
{
    // window_ becomes null when its window is destroyed; the dialog then opens without a parent.
    auto *dialog = new QFileDialog(window_);
    dialog->setObjectName("folder-chooser");
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setLabelText(QFileDialog::Accept, confirmText);
    co_return co_await answerOf(dialog);
}

QCoro::Task<std::optional<QString>> DialogFilePicker::chooseFile(FileTypeGroup group, QString confirmText)
{
    co_return co_await answerOf(openFileDialog(window_, group, confirmText, QFileDialog::ExistingFile));
}

QCoro::Task<QStringList> DialogFilePicker::chooseFiles(FileTypeGroup group, QString confirmText)
{
    // ExistingFiles allows a selection of several, so the whole list is returned and not just its
    // first path.
    co_return co_await answersOf(openFileDialog(window_, group, confirmText, QFileDialog::ExistingFiles));
}

QCoro::Task<std::optional<QString>> DialogFilePicker::chooseSaveLocation(QString suggestedName,
                                                                         std::vector<FileTypeGroup> groups)
{
    auto *dialog = new QFileDialog(window_);
    dialog->setObjectName("save-chooser");
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    const QStringList filters = nameFilters(groups);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        // The first extension of the first group completes a name typed without one: with {"jpg",
        // "jpeg"}, "beach" becomes "beach.jpg". If that group has no extensions, the name stays as
        // typed.
        if (!groups.front().extensions.isEmpty())
            dialog->setDefaultSuffix(groups.front().extensions.first());
    }
    // In save mode this fills in the name field; no such file has to exist.
    dialog->selectFile(suggestedName);
    co_return co_await answerOf(dialog);
}

} // namespace lumivare
