#pragma once
// A controller on temporary folders (its own HOME, preferences file, the scripted camera host, an
// in-memory credential store, a manual clock) and a themed window to put the panel pieces in.

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "channel/binary_messenger.h"
#include "controller/app_controller.h"
#include "fakes/memory_credential_store.h"
#include "fakes/scripted_camera_host.h"
#include "library/photo.h"
#include "support/scoped_environment.h"
#include "ui/theme/studio_theme.h"

#include <QColor>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lumivare::testing {

class PanelsRig : public ::testing::Test {
protected:
    PanelsRig();
    ~PanelsRig() override;

    // The controller on the working folder, brought up to the end of its start sequence.
    AppController &start();
    // A fresh themed window of the size; the pieces go into its column.
    QWidget &openWindow(ui::Brightness brightness = ui::Brightness::light, QSize size = QSize(420, 800));
    void closeWindow();
    // In the light and dark themes and in English and Vietnamese, a fresh window of the size that
    // `fill` builds and settles, written as "<name>-<light|dark>-<en|vi>.png" into `folder`;
    // English again afterwards.
    void shootThemes(const QString &folder, const QString &name, QSize size,
                     const std::function<void(QWidget &window)> &fill);

    // A small solid JPEG in the working folder, added on top of the library (not selected).
    PhotoPtr addPhoto(const QString &name, const QColor &colour = QColor(120, 140, 160));
    // Gives the photo an erased base image, as an erase leaves it.
    void markErased(const Photo &photo);

    template <typename T = QWidget>
    T *find(const QString &key) const
    {
        return window_ ? window_->findChild<T *>(key) : nullptr;
    }
    // The text of the toast on screen, empty when none.
    QString toast() const;

    QString folder() const { return temp_.filePath(QStringLiteral("shoot")); }

    QTemporaryDir temp_;
    ScopedEnvironment environment_;
    channel::MessengerLink link_;
    ScriptedCameraHost cameraHost_{link_.hostSide()};
    Preferences prefs_{temp_.filePath(QStringLiteral("prefs.json"))};
    MemoryCredentialStore credentials_;
    ManualClock clock_;
    std::unique_ptr<AppController> controller_;
    std::unique_ptr<QWidget> window_;
};

} // namespace lumivare::testing
