#pragma once

#include "kiosk/settings/kiosk_build_defaults.h"
#include "kiosk/settings/secret_item.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

class CredentialStore;
class Preferences;

// The preference that holds the settings, one JSON object.
inline const QString kKioskSettingsKey = QStringLiteral("kiosk.settings");
// The credential store's items of the two secrets.
inline const QString kStaffPinItem = QStringLiteral("kiosk.staffPin");
inline const QString kKioskKeyItem = QStringLiteral("kiosk.kioskKey");

// The settings given to KioskSettings::update; a field left empty keeps its setting.
struct KioskSettingsUpdate {
    std::optional<QString> staffPin = std::nullopt;
    std::optional<qint64> idleSeconds = std::nullopt;
    std::optional<QStringList> lookIds = std::nullopt;
    std::optional<QString> kioskKey = std::nullopt;
    std::optional<QString> startMode = std::nullopt;
    std::optional<bool> autoOpen = std::nullopt;
    std::optional<bool> recordVideo = std::nullopt;
    std::optional<bool> remoteShutter = std::nullopt;
    std::optional<QString> defaultLookId = std::nullopt;
    std::optional<QMap<QString, double>> defaultBeauty = std::nullopt;
    std::optional<QString> themeId = std::nullopt;
};

// The kiosk's configuration. Everything but the two secrets is one JSON object under
// "kiosk.settings"; the staff PIN and the kiosk key live in the credential store. Emits
// changed() after load and after every update.
class KioskSettings : public QObject {
    Q_OBJECT
public:
    KioskSettings(Preferences &preferences, CredentialStore &credentials,
                  KioskBuildDefaults defaults = KioskBuildDefaults::fromBuild(), QObject *parent = nullptr);
    ~KioskSettings() override;

    const QString &staffPin() const { return staffPin_; }
    // The staff PIN is still the one every install of this build starts with.
    bool staffPinIsDefault() const { return staffPin_ == defaults_.staffPin; }
    qint64 idleSeconds() const { return idleSeconds_; }
    const QStringList &lookIds() const { return lookIds_; }
    const QString &apiBase() const { return apiBase_; }
    const QString &kioskKey() const { return kioskKey_; }
    const QString &startMode() const { return startMode_; }
    bool autoOpen() const { return autoOpen_; }
    bool recordVideo() const { return recordVideo_; }
    bool remoteShutter() const { return remoteShutter_; }
    const QString &defaultLookId() const { return defaultLookId_; }
    const QMap<QString, double> &defaultBeauty() const { return defaultBeauty_; }
    const QString &themeId() const { return themeId_; }

    // A user text when the credential store could not be used in this run (the secrets are then
    // kept in memory only, never in the preferences); none while it works.
    std::optional<QString> credentialProblem() const;

    // Reads the stored settings and the two secrets; nothing is written before it ran.
    QCoro::Task<> load();
    // Changes the given settings (invalid ones are ignored, ranges clamped) and saves.
    void update(const KioskSettingsUpdate &changes);

    // The look list of earlier versions and the one that replaces it on load.
    static QStringList oldDefaultLookIds();
    static QStringList currentDefaultLookIds();

signals:
    void changed();

private:
    void readObject(const QString &text);
    QCoro::Task<> loadSecret(SecretItem &item, QString &value, std::optional<QString> &legacy);
    void storeSecret(SecretItem &item, const QString &value, std::optional<QString> &legacy);
    void save();
    void writeObject();
    void credentialsFailed(const QString &error);

    Preferences &preferences_;
    KioskBuildDefaults defaults_;
    SecretItem pinItem_;
    SecretItem keyItem_;
    bool loaded_ = false;
    bool credentialsFailed_ = false;
    // Secrets found in the preferences by an earlier version; they stay there until the
    // credential store has confirmed that it holds the item.
    std::optional<QString> legacyPin_;
    std::optional<QString> legacyKey_;

    QString staffPin_;
    qint64 idleSeconds_ = 90;
    QStringList lookIds_{QString()};
    QString apiBase_;
    QString kioskKey_;
    QString startMode_;
    bool autoOpen_ = true;
    bool recordVideo_ = true;
    bool remoteShutter_ = false;
    QString defaultLookId_;
    QMap<QString, double> defaultBeauty_;
    QString themeId_ = QStringLiteral("classic");
};

} // namespace lumivare
