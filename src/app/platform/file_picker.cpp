/*
 * Puts free functions in front of the FilePicker methods, so that callers may leave out the
 * confirm text or the file types. Each waits for the picker's answer and returns it unchanged; the
 * picker is held by reference and must outlive the wait.
 */
#include "platform/file_picker.h"

#include "l10n/tr.h"

namespace lumivare {

QCoro::Task<std::optional<QString>> pickFolder(FilePicker &picker, std::optional<QString> confirm)
{
    // Only a missing text becomes "Open"; an empty one is passed on as it is.
    co_return co_await picker.chooseFolder(confirm.value_or(l10n::tr("Open")));
}

QCoro::Task<std::optional<QString>> pickFile(FilePicker &picker, FileTypeGroup group, std::optional<QString> confirm)
{
    co_return co_await picker.chooseFile(std::move(group), confirm.value_or(l10n::tr("Open")));
}

QCoro::Task<QStringList> pickFiles(FilePicker &picker, FileTypeGroup group, std::optional<QString> confirm)
{
    co_return co_await picker.chooseFiles(std::move(group), confirm.value_or(l10n::tr("Open")));
}

QCoro::Task<std::optional<QString>> pickSaveLocation(FilePicker &picker, QString suggestedName,
                                                     std::vector<FileTypeGroup> acceptedTypeGroups)
{
    co_return co_await picker.chooseSaveLocation(std::move(suggestedName), std::move(acceptedTypeGroups));
}

} // namespace lumivare
