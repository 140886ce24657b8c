/*
 * Gives each shell test its own surroundings. The constructor points the home and XDG variables
 * into a temporary folder, starts a recording usage queue and selects English; makeController then
 * seeds the preferences and builds the controller on them. Controllers made in one test share the
 * preferences, so a stored setting reaches the next one unless its key is removed.
 */
#include "shell_fixture.h"

#include "fakes/fake_app_environment.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "support/event_loop.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace lumivare::testing {

namespace {

const char *const kFolders[][2] = {{"HOME", "home"},
                                   {"XDG_CONFIG_HOME", "home/.config"},
                                   {"XDG_DATA_HOME", "home/.local/share"},
                                   {"XDG_CACHE_HOME", "home/.cache"},
                                   {"XDG_STATE_HOME", "home/.local/state"}};

} // namespace

ShellFixture::ShellFixture()
{
    for (const auto &[variable, folder] : kFolders) {
        const QString path = temp_.filePath(QString::fromLatin1(folder));
        QDir().mkpath(path);
        environment_.set(variable, path);
    }
    resetUsage();
    l10n::Language::instance().set(l10n::AppLanguage::en);
}

ShellFixture::~ShellFixture()
{
    drainEvents();
    // The controller goes while the messenger link, preferences and other members it was built on
    // still exist, with events drained before and after.
    controller_.reset();
    drainEvents();
    l10n::Language::instance().resetForTesting();
}

void ShellFixture::resetUsage()
{
    // Recording is off in automated runs; this queue records for the test and sends nowhere.
    const QByteArray marker = qgetenv("LUMIVARE_AUTOMATED");
    // The marker is lifted only while Usage is constructed. A null value means it was not set, and
    // then it stays unset.
    qunsetenv("LUMIVARE_AUTOMATED");
    usage_ = std::make_unique<Usage>(usageClock_, QUrl());
    if (!marker.isNull())
        qputenv("LUMIVARE_AUTOMATED", marker);
}

AppEnvironment ShellFixture::environment()
{
    AppEnvironment environment =
        unreachableAppEnvironment({link_.appSide(), appClock_, prefs_, credentials_}, temp_.path());
    environment.kioskDefaults.apiBase = apiBase_;
    return environment;
}

AppController &ShellFixture::makeController(const std::optional<QString> &storedStartMode)
{
    // No value writes nothing, whereas an empty string is stored as {"startMode":""}.
    if (storedStartMode) {
        QJsonObject stored{{QStringLiteral("startMode"), *storedStartMode}};
        prefs_.setText(kKioskSettingsKey, QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
    }
    controller_ = std::make_unique<AppController>(environment());
    // Waiting for the load lets callers read the stored start mode at once.
    await(controller_->kiosk().load());
    return *controller_;
}

QStringList ShellFixture::screenEvents() const
{
    QStringList events;
    for (const UsageEvent &event : usage_->waiting())
        if (event.type == QLatin1String("view") || event.type == QLatin1String("leave"))
            events << event.type + ':' + event.page;
    return events;
}

} // namespace lumivare::testing
