/*
 * Prepares the services and the application-wide language and theme that a style panel test needs,
 * and undoes the application-wide part afterwards. The constructor loads the services before
 * makePanel builds a panel on them; click drives that panel and storedKiosk reads back what
 * reached the preferences.
 */
#include "style_panel_rig.h"

#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QTest>

namespace lumivare::testing {

StylePanelRig::StylePanelRig()
    : kiosk_(prefs_, credentials_,
             KioskBuildDefaults{QStringLiteral("http://127.0.0.1:9/api"), {}, QStringLiteral("1234")})
{
    l10n::Language::instance().set(l10n::AppLanguage::en);
    ui::applyTheme(*qApp, ui::buildTheme(ui::Brightness::light, false));
    await(kiosk_.load());
    tether_.load(prefs_);
    await(presets_.load(prefs_));
}

StylePanelRig::~StylePanelRig()
{
    // The panel goes while the services it was built on still exist, and the drain runs its
    // leftover events before the style is reset.
    panel_.reset();
    drainEvents();
    l10n::Language::instance().resetForTesting();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

ui::SelfboothStylePanel &StylePanelRig::makePanel(QSize size)
{
    panel_ = std::make_unique<ui::SelfboothStylePanel>(ui::StylePanelServices{kiosk_, tether_, presets_});
    panel_->resize(size);
    panel_->show();
    drainEvents();
    return *panel_;
}

void StylePanelRig::click(QAbstractButton *button)
{
    // A null button ends only this helper; the calling test carries on.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    drainEvents();
}

QJsonObject StylePanelRig::storedKiosk() const
{
    // With nothing stored, the empty text parses to an empty object.
    return QJsonDocument::fromJson(prefs_.text(kKioskSettingsKey, QString()).toUtf8()).object();
}

} // namespace lumivare::testing
