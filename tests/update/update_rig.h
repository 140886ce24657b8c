/*
 * Serves an archive and a release document from a local site and builds update checks that read
 * them. SetUp has to run first, because document() takes its address from the listening site and
 * its checksum from the archive bytes. Each check from run() gets the fixture's preferences, clock
 * and installer, so what one check stores there can be seen by the next.
 */
#pragma once
// A running program's update check against the fake maker's site, with an installer that
// only records what it is asked.

#include "base/errors.h"
#include "base/manual_clock.h"
#include "base/preferences.h"
#include "cloud/installer/app_installer.h"
#include "cloud/update/update_check.h"
#include "fakes/fake_update_site.h"
#include "support/event_loop.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivare::testing {

class RecordingInstaller : public AppInstaller {
public:
    bool answer = true;
    int installs = 0;
    InstallPackage last;
    QCoro::Task<bool> canInstall() override
    {
        const bool value = answer;
        co_return value;
    }
    QCoro::Task<> install(InstallPackage package) override
    {
        // A QCoro task runs at once up to its first suspension, so the count and package are
        // recorded during the call itself.
        ++installs;
        last = package;
        co_return;
    }
};

class UpdateRig : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(site.listen());
        archive.reserve(300000);
        // 30000 numbers of ten digits make exactly the 300000 bytes reserved above.
        for (int i = 0; i < 30000; ++i)
            archive += QByteArray::number(i % 9973).rightJustified(10, '0');
        site.setFile(archivePath, archive);
    }

    QString updates() const { return temp.filePath(QStringLiteral("support/updates")); }
    static QString shaOf(const QByteArray &bytes)
    {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }

    QJsonObject document(const QString &version, const QString &path, bool force = false) const
    {
        // The checksum is sent in upper case with two trailing blanks, a form validSha() refuses
        // until it is trimmed and lowered. It is the archive's checksum whatever path is given.
        return QJsonObject{{"version", version},
                           {"notes", "Faster export; New looks"},
                           {"force", force},
                           {"linux", QJsonObject{{"url", site.fileUrl(path).toString()},
                                                 {"sha256", shaOf(archive).toUpper() + "  "},
                                                 {"sig", QString::fromLatin1(QByteArray(64, 's').toBase64())}}}};
    }

    // A new run of the program: a fresh check with the same folders and preferences.
    std::unique_ptr<UpdateCheck> run(const QString &current = QStringLiteral("1.0.0"))
    {
        return std::make_unique<UpdateCheck>(UpdateCheck::Setup{site.documentUrl(), current, updates(), installer},
                                             preferences, clock);
    }

    // Declared before preferences, whose initializer takes its file path from this folder.
    QTemporaryDir temp;
    Preferences preferences{temp.filePath(QStringLiteral("prefs.json"))};
    ManualClock clock;
    FakeUpdateSite site;
    std::shared_ptr<RecordingInstaller> installer = std::make_shared<RecordingInstaller>();
    QByteArray archive;
    QString archivePath = QStringLiteral("/files/Lumivare-2.0.0.tar.gz");
};

} // namespace lumivare::testing
