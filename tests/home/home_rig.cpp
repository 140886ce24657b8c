/*
 * Builds and takes down the surroundings of the editor window tests: a temporary home, the app
 * controller on test doubles, one window and small image files. showPage(), library() and
 * cameraReady() all go through controller(), which builds the controller on first use and then
 * keeps it, so whatever it must find at its start has to be in place before the first of these
 * calls.
 */
#include "home_rig.h"

#include "camera/camera_service.h"
#include "fakes/fake_app_environment.h"
#include "l10n/language.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>

namespace lumivare::testing {

namespace {

const char *const kFolders[][2] = {{"HOME", "home"},
                                   {"XDG_CONFIG_HOME", "home/.config"},
                                   {"XDG_DATA_HOME", "home/.local/share"},
                                   {"XDG_CACHE_HOME", "home/.cache"},
                                   {"XDG_STATE_HOME", "home/.local/state"}};

} // namespace

QCoro::Task<QStringList> ScriptedFilePicker::chooseFiles(FileTypeGroup group, QString confirmText)
{
    asked << QStringLiteral("files:%1:%2:%3").arg(group.label, group.extensions.join(','), confirmText);
    co_return files;
}

HomeRig::HomeRig()
{
    // Done before any controller exists, so that settings, data and caches looked up through these
    // variables land under the temporary folder.
    for (const auto &[variable, folder] : kFolders) {
        const QString path = temp_.filePath(QString::fromLatin1(folder));
        QDir().mkpath(path);
        environment_.set(variable, path);
    }
    QDir().mkpath(photosDir());
    QDir().mkpath(elsewhereDir());
    l10n::Language::instance().set(l10n::AppLanguage::en);
    applyTheme(*qApp, ui::buildTheme(ui::Brightness::light, false));
}

HomeRig::~HomeRig()
{
    // The page uses the controller and goes first. The events are drained in between, so that work
    // it left queued runs while the controller is still there.
    page_.reset();
    drainEvents();
    controller_.reset();
    drainEvents();
    l10n::Language::instance().resetForTesting();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

AppController &HomeRig::controller()
{
    if (!controller_) {
        controller_ = std::make_unique<AppController>(
            unreachableAppEnvironment({link_.appSide(), &clock_, prefs_, credentials_}, temp_.path()));
        // Runs the event loop until the folder has been read, so callers get a library that is
        // already filled.
        if (openFolder_)
            await(controller_->library().openFolder(photosDir()));
    }
    return *controller_;
}

Library &HomeRig::library()
{
    return controller().library();
}

ui::HomePage &HomeRig::showPage(QSize size, ui::HomeActions actions)
{
    // Replaces an earlier page, so references from a previous call end here, while the controller
    // and its library carry on.
    page_ = std::make_unique<ui::HomePage>(controller(), std::move(actions));
    page_->resize(size);
    page_->show();
    page_->activateWindow();
    page_->setFocus();
    drainEvents();
    return *page_;
}

QString HomeRig::makeImage(const QString &folder, const QString &name, int minute)
{
    const QString path = QDir(folder).filePath(name);
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::gray);
    // The format is named, so the content is JPEG whatever extension the name has.
    EXPECT_TRUE(image.save(path, "JPEG"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    // Set after the image is saved, since saving would stamp the current time; the minute lets a
    // test choose the order of its photos.
    EXPECT_TRUE(
        file.setFileTime(QDateTime(QDate(2026, 3, 1), QTime(10, minute), Qt::UTC), QFileDevice::FileModificationTime));
    return path;
}

void HomeRig::cameraReady(bool canCapture)
{
    cameraHost_.sendStatus(QStringLiteral("ready"), {{"supportsLiveView", true}, {"canCapture", canCapture}});
    ASSERT_TRUE(processEventsUntil([&] { return controller().camera().canCapture() == canCapture; }));
}

} // namespace lumivare::testing
