#pragma once
// The selfbooth style panel over real services: kiosk settings with an in-memory credential
// store, tether settings and the look store, all on one temporary preferences file, in the light
// studio theme and in English.

#include "base/preferences.h"
#include "camera/tether_settings.h"
#include "fakes/memory_credential_store.h"
#include "kiosk/settings/kiosk_settings.h"
#include "kiosk/style/selfbooth_style_panel.h"
#include "presets/preset_store.h"

#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class QAbstractButton;
class QLabel;

namespace lumivare::testing {

class StylePanelRig : public ::testing::Test {
protected:
    StylePanelRig();
    ~StylePanelRig() override;

    // A panel on the services as they are now, shown at the size.
    ui::SelfboothStylePanel &makePanel(QSize size = QSize(860, 1000));

    template <typename T>
    T *find(const QString &name) const
    {
        T *found = panel_->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // A left click in the middle of the button.
    void click(QAbstractButton *button);
    // The object stored under "kiosk.settings".
    QJsonObject storedKiosk() const;

    QTemporaryDir folder_;
    Preferences prefs_{folder_.filePath(QStringLiteral("prefs.json"))};
    MemoryCredentialStore credentials_;
    KioskSettings kiosk_;
    TetherSettings tether_;
    PresetStore presets_{folder_.filePath(QStringLiteral("looks"))};
    std::unique_ptr<ui::SelfboothStylePanel> panel_;
};

} // namespace lumivare::testing
