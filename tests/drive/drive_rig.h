#pragma once
// The Drive uploader on a scripted transport, a manual clock and preferences in a temporary
// folder; files to upload are written into session folders of that folder.

#include "base/errors.h"
#include "base/manual_clock.h"
#include "base/preferences.h"
#include "cloud/drive/drive_errors.h"
#include "cloud/drive/drive_uploader.h"
#include "fakes/memory_credential_store.h"
#include "l10n/language.h"
#include "support/event_loop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace lumivare::testing {

// Answers uploads from a script per file name: each answer is used once, in order; without one
// the upload succeeds with the id "id-" + file name.
class ScriptedDriveTransport final : public DriveTransport {
public:
    using Answer = std::function<std::optional<QString>()>; // returns the id or throws

    void bind(DriveTokens tokens) override { tokens_ = std::move(tokens); }
    QCoro::Task<std::optional<QString>> upload(DriveUploadJob job) override
    {
        jobs.push_back(job);
        if (job.progress)
            job.progress(0.5);
        if (onUpload)
            onUpload(job);
        const QString name = QFileInfo(job.path).fileName();
        auto &answers = script[name];
        if (answers.empty())
            co_return std::optional<QString>(QStringLiteral("id-") + name);
        const Answer answer = answers.front();
        answers.pop_front();
        co_return answer();
    }
    QCoro::Task<DriveFolder> createFolder(QString name) override { co_return DriveFolder{"f-" + name, name, {}}; }
    QCoro::Task<> setLinkSharing(QString, bool) override { co_return; }
    QString folderLink(const QString &folderId) const override { return "https://drive.test/" + folderId; }

    void fail(const QString &name, std::function<void()> thrower)
    {
        script[name].push_back([thrower] {
            thrower();
            return std::optional<QString>();
        });
    }
    QStringList names() const
    {
        QStringList names;
        for (const DriveUploadJob &job : jobs)
            names << QFileInfo(job.path).fileName();
        return names;
    }

    std::vector<DriveUploadJob> jobs;
    std::function<void(const DriveUploadJob &)> onUpload; // runs while the file is on its way
    QHash<QString, std::deque<Answer>> script;
    DriveTokens tokens_;
};

class DriveRig : public ::testing::Test {
protected:
    DriveRig() { l10n::Language::instance().set(l10n::AppLanguage::en); }

    // A file of the given size in a folder under the temporary folder.
    QString file(const QString &relative, int size = 100)
    {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(size, 'x'));
        return QFileInfo(path).absoluteFilePath();
    }
    QString folder(const QString &relative) { return QDir::cleanPath(dir.filePath(relative)); }

    // With the desktop sign-in: a build client and a stored refresh token and e-mail.
    std::unique_ptr<DriveUploader> make(bool desktop = false, DriveUploader::LightCopier copier = {})
    {
        DesktopGoogleConfig config;
        if (desktop) {
            config = {"client", "secret", "http://127.0.0.1:9/token"};
            credentials.put(QStringLiteral("drive.desktop.refreshToken"), QStringLiteral("refresh-1"));
            preferences.setText(QStringLiteral("drive.desktop.email"), QStringLiteral("studio@example.com"));
        }
        if (!copier)
            copier = [](QString, bool) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        return std::make_unique<DriveUploader>(transport, credentials, clock, config, copier);
    }
    void load(DriveUploader &uploader) { await(uploader.load(preferences)); }

    static DriveTarget kioskTarget(const QString &order, std::optional<QString> previews = std::nullopt)
    {
        DriveTarget target;
        target.id = "folder-" + order;
        target.name = order;
        target.account = QStringLiteral("kiosk");
        target.route = order;
        target.previews = previews;
        return target;
    }
    // A kiosk account whose forget calls are counted.
    DriveAccount kioskAccount()
    {
        DriveAccount account;
        account.token = []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("kiosk-token"); };
        account.forget = [this] { ++forgets; };
        return account;
    }

    QTemporaryDir dir;
    ManualClock clock;
    Preferences preferences{dir.filePath("prefs.json")};
    MemoryCredentialStore credentials;
    ScriptedDriveTransport transport;
    int forgets = 0;
};

} // namespace lumivare::testing
