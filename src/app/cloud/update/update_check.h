#pragma once

#include "base/clock.h"
#include "cloud/update/app_update.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace lumivare {

class AppInstaller;
class Preferences;

enum class UpdateStage { none, downloading, ready, installing, failed };

QString toText(UpdateStage stage);

// Keeps the program up to date: once per run it reads the maker's version document, offers a
// newer version, downloads and verifies it in the background when it can install itself, and
// hands it to the installer on request (or by itself for a forced update, on a later start).
// After an update it offers the new version's notes once. Everything runs on the UI thread.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    struct Setup {
        QUrl document;                           // the version document; empty: no check
        QString current;                         // the running version
        QString updatesFolder;                   // where archives are downloaded
        std::shared_ptr<AppInstaller> installer; // none: updates are offered, never installed
    };

    // The program's own: the site and version built in, the updates folder in the
    // application-support folder, the user's preferences, the system clock.
    // The program's own document address, version, updates folder and installer.
    static Setup programSetup();

    explicit UpdateCheck(QObject *parent = nullptr);
    UpdateCheck(Setup setup, Preferences &preferences, Clock &clock, QObject *parent = nullptr);
    ~UpdateCheck() override;

    // The platform section of the version document.
    static QString platformKey() { return QStringLiteral("linux"); }

    bool checkStarted() const { return checkStarted_; }
    const std::optional<QString> &current() const { return current_; }
    const std::optional<AppUpdate> &available() const { return available_; }
    bool installable() const { return installable_; }
    UpdateStage stage() const { return stage_; }
    double progress() const { return progress_; }
    const std::optional<QString> &installerPath() const { return installerPath_; }
    const std::optional<AppUpdate> &whatsNew() const { return whatsNew_; }

    // The whole check (and the download when the offer is installable), once per process;
    // later calls return at once. Never fails.
    QCoro::Task<> check();
    // Installs the verified archive; on success the process ends. Never fails.
    QCoro::Task<> install();
    void dismiss();
    // Clears whatsNew (without notifying) and remembers its version as seen.
    QCoro::Task<> whatsNewShown();

    // Below, equal to or above 0 as a is older than, the same as or newer than b.
    static int compareVersions(const QString &a, const QString &b);

signals:
    void changed();

private:
    void pendingWhatsNew();
    AppUpdate parse(const QJsonObject &document, const QString &version, const QString &checksum) const;
    void offerWhatsNew(const AppUpdate &update);
    QCoro::Task<> download();
    bool countAutomaticTry(const QString &version);
    void setProgress(double value);

    Setup setup_;
    std::unique_ptr<Preferences> ownPreferences_;
    Preferences &preferences_;
    Clock &clock_;
    QNetworkAccessManager *network_;

    bool checkStarted_ = false;
    std::optional<QString> current_;
    std::optional<AppUpdate> available_;
    bool installable_ = false;
    UpdateStage stage_ = UpdateStage::none;
    double progress_ = 0;
    double notifiedProgress_ = 0;
    std::optional<QString> installerPath_;
    std::optional<AppUpdate> whatsNew_;
    std::optional<AppUpdate> downloaded_; // the offer the archive at installerPath was checked against
};

} // namespace lumivare
