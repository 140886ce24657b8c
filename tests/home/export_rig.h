#pragma once
// The export dialog on the controller of the editor window's rig: the real export service with
// the test's preferences file, photos generated into the working folder, and a folder chooser
// that the test answers.

#include "export/export_service.h"
#include "home_rig.h"
#include "library/photo.h"
#include "ui/home/export_dialog.h"
#include "ui/widgets/route_stack.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace lumivare::testing {

class ExportRig : public HomeRig {
protected:
    ~ExportRig() override;

    // The controller's export service, loaded from the test's preferences.
    ExportService &exports();
    // A small JPEG in the working folder, added to the library without being selected.
    PhotoPtr addPhoto(const QString &name);
    // A file that is no picture, in the library: exporting it fails.
    PhotoPtr addBrokenPhoto(const QString &name);
    QString exportDir() const { return photosDir() + QStringLiteral("/Export"); }

    // The export dialog on a route stack of the size, shown.
    ui::ExportDialog &openDialog(QSize size = QSize(900, 760));
    // Widgets of the open dialog by objectName.
    template <typename T = QWidget>
    T *find(const QString &key) const
    {
        return stack_ ? stack_->findChild<T *>(key) : nullptr;
    }
    // The chooser the dialog is given: answers folderAnswer (none: cancelled), records the
    // confirm texts in folderAsked.
    ui::ExportPanel::ChooseFolder chooser();
    // Clicks the quick export and waits until the export has run to its end.
    void exportAndWait();

    std::optional<QString> folderAnswer;
    QStringList folderAsked;
    std::unique_ptr<ui::RouteStack> stack_;
    bool loaded_ = false;
};

} // namespace lumivare::testing
