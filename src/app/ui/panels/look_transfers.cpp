/*
 * Runs the look transfers as coroutines: each awaits the file chooser, stops if nothing was chosen
 * or the panel was destroyed, then awaits the preset store and reports with a toast. The panel may
 * disappear during an await, so it is held in a QPointer and tested again after each one. The
 * controller, picker and clock are plain references and must outlive the suspended coroutine.
 */
#include "ui/panels/look_transfers.h"

#include "base/errors.h"
#include "controller/app_controller.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "platform/file_picker.h"
#include "presets/preset_store.h"
#include "ui/widgets/toast.h"

#include <QStringList>

namespace lumivare::ui {

namespace {

FileTypeGroup looksFiles()
{
    return {l10n::tr(QStringLiteral("Lumivare looks")), {QStringLiteral("json")}};
}

bool stillShown(const QPointer<QWidget> &panel)
{
    // The pointer is null once the widget is destroyed. A living panel can still be hidden, by
    // itself or through a parent, and then gets no toast either.
    return panel && panel->isVisible();
}

QString importedSentence(int count)
{
    // Only 1 takes the singular; 0 reads "Imported 0 looks into My looks".
    return count == 1 ? l10n::tr(QStringLiteral("Imported 1 look into My looks"))
                      : l10n::tr(QStringLiteral("Imported {n} looks into My looks"),
                                 {{QStringLiteral("n"), QString::number(count)}});
}

} // namespace

QCoro::Task<> exportLooks(QPointer<QWidget> panel, AppController &app, FilePicker &picker, Clock &clock)
{
    auto choosing = pickSaveLocation(picker, QStringLiteral("Lumivare looks.json"), {looksFiles()});
    const std::optional<QString> path = co_await std::move(choosing);
    // Only the panel's existence counts here: one that is merely hidden still gets its export
    // written, just without the toast.
    if (!path || !panel)
        co_return;
    QString message;
    try {
        auto writing = app.presets().exportMine(*path);
        const int count = co_await std::move(writing);
        message = count == 1
                      ? l10n::tr(QStringLiteral("Exported 1 look"))
                      : l10n::tr(QStringLiteral("Exported {n} looks"), {{QStringLiteral("n"), QString::number(count)}});
    } catch (const std::exception &error) {
        // Failure only fills the message, as success does, so the one visibility check below
        // covers both.
        message = l10n::tr(QStringLiteral("Could not export: {error}"), {{QStringLiteral("error"), errorText(error)}});
    }
    if (stillShown(panel))
        showToast(panel, message, clock);
}

QCoro::Task<> importLooks(QPointer<QWidget> panel, AppController &app, FilePicker &picker, Clock &clock)
{
    auto choosing = pickFile(picker, looksFiles());
    const std::optional<QString> path = co_await std::move(choosing);
    if (!path || !panel)
        co_return;
    QString message;
    try {
        auto reading = app.presets().importFrom(*path);
        message = importedSentence(co_await std::move(reading));
    } catch (const std::exception &error) {
        message = l10n::tr(QStringLiteral("Could not import: {error}"), {{QStringLiteral("error"), errorText(error)}});
    }
    if (stillShown(panel))
        showToast(panel, message, clock);
}

QString lightroomImportMessage(const LookImport &result)
{
    // With two looks, one ignored setting "Grain" and one failed file "a.xmp", untranslated, this
    // gives "Imported 2 looks into My looks. Not carried over: Grain. Not a preset: a.xmp".
    QStringList sentences;
    if (!result.looks.isEmpty())
        sentences.append(importedSentence(static_cast<int>(result.looks.size())));
    if (!result.ignored.isEmpty()) {
        QStringList settings;
        // Settings are translation keys, so each is translated before joining; the file names
        // below go in as they are.
        for (const QString &setting : result.ignored)
            settings.append(l10n::tr(setting));
        sentences.append(l10n::tr(QStringLiteral("Not carried over: {settings}"),
                                  {{QStringLiteral("settings"), settings.join(QStringLiteral(", "))}}));
    }
    if (!result.failed.isEmpty())
        sentences.append(l10n::tr(QStringLiteral("Not a preset: {files}"),
                                  {{QStringLiteral("files"), result.failed.join(QStringLiteral(", "))}}));
    return sentences.join(QStringLiteral(". "));
}

QCoro::Task<> importLightroomLooks(QPointer<QWidget> panel, AppController &app, FilePicker &picker, Clock &clock)
{
    auto choosing = pickFiles(
        picker, {l10n::tr(QStringLiteral("Lightroom presets")),
                 {QStringLiteral("xmp"), QStringLiteral("lrtemplate"), QStringLiteral("dng"), QStringLiteral("cube")}});
    const QStringList paths = co_await std::move(choosing);
    if (paths.isEmpty() || !panel)
        co_return;
    LookImport result;
    try {
        auto importing = app.presets().importLightroom(paths);
        result = co_await std::move(importing);
    } catch (const std::exception &error) {
        // Only the looks folder failing gets here; files that do not read are in the result.
        if (stillShown(panel))
            showToast(
                panel,
                l10n::tr(QStringLiteral("Could not import: {error}"), {{QStringLiteral("error"), errorText(error)}}),
                clock);
        co_return;
    }
    // This check guards more than the toast: it also keeps a look from landing on a photo after
    // the user has left the panel.
    if (!stillShown(panel))
        co_return;
    const QString message = lightroomImportMessage(result);
    if (!message.isEmpty())
        showToast(panel, message, clock);
    if (!result.looks.isEmpty()) {
        // The selection is read after the import, so the look goes on the photo selected now, not
        // the one selected when the chooser opened.
        if (const PhotoPtr photo = app.library().selected())
            app.library().applyLook(*photo, result.looks.first(), 1);
    }
}

} // namespace lumivare::ui
