#pragma once
// The import and export of looks that the looks panel offers. Each asks the file chooser, runs
// the store's operation, and reports through a toast on the panel, but only while the panel
// is still shown: a panel gone by then gets no message and no look applied.

#include "base/clock.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

namespace lumivare {
class AppController;
class FilePicker;
struct LookImport;
} // namespace lumivare

namespace lumivare::ui {

// "Lumivare looks.json" through the save chooser, then "Exported {n} looks" or, when writing
// fails, "Could not export: {error}".
QCoro::Task<> exportLooks(QPointer<QWidget> panel, AppController &app, FilePicker &picker, Clock &clock);
// One looks file, then "Imported {n} looks into My looks" or "Could not import: {error}".
QCoro::Task<> importLooks(QPointer<QWidget> panel, AppController &app, FilePicker &picker, Clock &clock);
// Several Lightroom presets or LUTs, then one message of what came in, what was not carried over
// and which files were no preset; the first look that came in goes on the selected photo.
QCoro::Task<> importLightroomLooks(QPointer<QWidget> panel, AppController &app, FilePicker &picker, Clock &clock);

// The sentences of a Lightroom import joined by ". "; empty when nothing came in or failed.
QString lightroomImportMessage(const LookImport &result);

} // namespace lumivare::ui
