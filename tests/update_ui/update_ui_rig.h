#pragma once
// An update check against the fake maker's site on 127.0.0.1, with an installer that the test
// steers, and a small themed window of routes to show the banner and the dialog in.

#include "base/errors.h"
#include "base/manual_clock.h"
#include "base/preferences.h"
#include "cloud/installer/app_installer.h"
#include "cloud/update/update_check.h"
#include "fakes/fake_update_site.h"

#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lumivare::ui {
class RouteStack;
}

namespace lumivare::testing {

// Installs nothing: it fails when told to, else it holds the install until the clock moves on
// by an hour, as a real install would end the program meanwhile.
class SteeredInstaller : public AppInstaller {
public:
    explicit SteeredInstaller(Clock &clock) : clock_(clock) {}
    bool fails = false;
    int installs = 0;

    QCoro::Task<bool> canInstall() override { co_return true; }
    QCoro::Task<> install(InstallPackage) override
    {
        ++installs;
        if (fails)
            throw Error(QStringLiteral("the disk is full"));
        co_await clock_.sleep(std::chrono::hours(1));
    }

private:
    Clock &clock_;
};

class UpdateUiRig : public ::testing::Test {
protected:
    UpdateUiRig();
    ~UpdateUiRig() override;

    // The version document of an offer of 2.0.0 of the archive at archivePath.
    QJsonObject offer(bool checksum = true, bool force = false) const;
    // A new run of the program: a fresh check with the same folders and preferences.
    std::unique_ptr<UpdateCheck> run(bool canInstall = true, const QString &current = QStringLiteral("1.0.0"));
    // Starts the check and waits until the condition holds.
    void checkUntil(UpdateCheck &check, const std::function<bool()> &condition);
    // Lets any download or install still held come to its end.
    void finish();

    QTemporaryDir temp;
    Preferences preferences{temp.filePath(QStringLiteral("prefs.json"))};
    ManualClock clock;
    FakeUpdateSite site;
    std::shared_ptr<SteeredInstaller> installer = std::make_shared<SteeredInstaller>(clock);
    // Small, so that the first half of a held download arrives in one piece: exactly 50%.
    QByteArray archive = QByteArray(200, 'z');
    QString archivePath = QStringLiteral("/files/Lumivare-2.0.0.tar.gz");
    // What the banner and dialog asked the browser to open.
    QStringList opened;
    std::function<void(const QString &)> open;
    // The check of the test's run; it goes after every held answer has been let through.
    std::unique_ptr<UpdateCheck> updates;
    std::unique_ptr<ui::RouteStack> window;
    QWidget *root = nullptr;
};

} // namespace lumivare::testing
