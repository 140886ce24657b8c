/*
 * Sets up and takes down a controller that works on temporary folders. A test builds an
 * environment, passes it to make and then runs initialise, which needs the controller to exist.
 * HOME is replaced in the constructor, before a controller can look for its folders.
 */
#include "controller_fixture.h"

#include "fakes/fake_app_environment.h"

#include "library/library.h"
#include "support/event_loop.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace lumivare::testing {

ControllerFixture::ControllerFixture()
{
    QDir().mkpath(home());
    environment_.set("HOME", home());
}

ControllerFixture::~ControllerFixture()
{
    // Saves still running are finished before the controller goes; the events left over are then
    // drained while the fixture's folders, preferences and messenger link still exist.
    if (controller_) {
        await(controller_->library().waitForSaves());
        controller_.reset();
    }
    drainEvents();
}

AppEnvironment ControllerFixture::environment(Clock *clock)
{
    AppEnvironment environment =
        unreachableAppEnvironment({link_.appSide(), clock, prefs_, credentials_}, temp_.path());
    environment.boothScreen.bindAddress = QHostAddress(QHostAddress::LocalHost);
    // Port 0 lets the system pick a free one, so tests running side by side do not collide.
    environment.boothScreen.port = 0;
    return environment;
}

AppController &ControllerFixture::make(AppEnvironment environment)
{
    controller_ = std::make_unique<AppController>(std::move(environment));
    return *controller_;
}

void ControllerFixture::initialise()
{
    ASSERT_TRUE(controller_);
    await(controller_->init());
}

QString ControllerFixture::picturesFolder(const QString &name) const
{
    return QDir(home()).filePath(QStringLiteral("Pictures/") + name);
}

void ControllerFixture::writeJpeg(const QString &path, QSize size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(180, 120, 90));
    ASSERT_TRUE(image.save(path, "JPEG"));
}

} // namespace lumivare::testing
