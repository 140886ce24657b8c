#pragma once
// A private application-support folder, preference store and library folder for the export
// service, with small photo files to export.

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "export/export_service.h"
#include "library/library.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::testing {

class ExportFixture : public ::testing::Test {
protected:
    ExportFixture();
    ~ExportFixture() override;

    // A 64 x 48 JPEG in the library folder, added to the library.
    PhotoPtr photo(const QString &name);
    // A file that is no image, added to the library: its export fails.
    PhotoPtr brokenPhoto(const QString &name);
    // Loads the service from the store as it is now.
    void load();
    // The file names in the folder, sorted.
    static QStringList filesIn(const QString &folder);

    QString exportFolder() const { return root_.filePath(QStringLiteral("photos/Export")); }
    QString scratch(const QString &name) const { return root_.filePath(name); }

    QTemporaryDir root_;
    ManualClock clock_;
    Preferences preferences_;
    Library library_;
    ExportService service_;
};

} // namespace lumivare::testing
