/*
 * Sets up the booth panel for tests with real services on top of a temporary folder, a fake clock
 * and in-test preferences. The constructor prepares that state, start() builds and initialises the
 * controller from it, and open() puts a new panel in a window. Stored sessions or a sign-in
 * therefore have to be written before start(), and photos added after it. The application's theme,
 * language and panel choices are shared by the whole process, so the destructor puts them back.
 */
#include "panel_fixture.h"

#include "booth/panel/panel_choices.h"
#include "cloud/drive/desktop_google_auth.h"
#include "engine/pool/engine_worker_pool.h"
#include "fakes/fake_app_environment.h"
#include "l10n/language.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/widgets/toast.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

namespace lumivare::testing {

void PanelFixture::SetUpTestSuite()
{
    // The workers have no models; strips still render.
    if (!EngineWorkerPool::instance())
        await(EngineWorkerPool::start(std::nullopt));
}

PanelFixture::PanelFixture()
{
    const QString home = temp_.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    // Paths worked out from these variables end up in the temporary folder.
    environment_.set("HOME", home);
    environment_.set("XDG_DATA_HOME", temp_.filePath(QStringLiteral("data")));
    environment_.set("XDG_CONFIG_HOME", temp_.filePath(QStringLiteral("config")));
    QDir().mkpath(folder());
    prefs_.setText(AppController::kWorkingFolderKey, folder());
    prefs_.setTruth(QStringLiteral("quality.enabled"), false);
    resetBoothPanelChoices();
    // Reset first, then English: the tests compare English texts, whatever the system's language
    // or an earlier test left behind.
    l10n::Language::instance().resetForTesting();
    l10n::Language::instance().set(l10n::AppLanguage::en);
}

PanelFixture::~PanelFixture()
{
    // The panel holds a reference to the controller, so it goes first. Pending saves are then
    // waited for, since they still need the controller and the folder.
    closePanel();
    if (controller_) {
        await(controller_->library().waitForSaves());
        controller_.reset();
    }
    drainEvents();
    resetBoothPanelChoices();
    l10n::Language::instance().resetForTesting();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

AppController &PanelFixture::start()
{
    AppEnvironment environment =
        unreachableAppEnvironment({link_.appSide(), &clock_, prefs_, credentials_}, temp_.path());
    // Nothing listens at the token endpoint: a stored sign-in counts, no token is fetched.
    environment.desktopGoogle = {QStringLiteral("desktop-client"), QStringLiteral("desktop-secret"),
                                 QStringLiteral("http://127.0.0.1:9/token")};
    environment.boothScreen.bindAddress = QHostAddress(QHostAddress::LocalHost);
    // Port 0 lets the system pick a free one, so runs side by side do not collide.
    environment.boothScreen.port = 0;
    controller_ = std::make_unique<AppController>(std::move(environment));
    await(controller_->init());
    return *controller_;
}

ui::BoothPanel &PanelFixture::open(ui::Brightness brightness, QSize size)
{
    // Pointers to widgets of the previous panel are dead after this; look them up again after each
    // open().
    closePanel();
    applyTheme(*qApp, ui::buildTheme(brightness, false));
    window_ = std::make_unique<QWidget>();
    window_->setObjectName(QStringLiteral("test-window"));
    auto *column = new QVBoxLayout(window_.get());
    column->setContentsMargins(0, 0, 0, 0);
    // The window owns the panel, so deleting the window in closePanel() deletes both.
    panel_ = new ui::BoothPanel(*controller_, {}, window_.get());
    column->addWidget(panel_);
    window_->resize(size);
    window_->show();
    drainEvents();
    return *panel_;
}

void PanelFixture::closePanel()
{
    // Dialogs left open are closed while their panel still exists.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget != window_.get() && widget->isVisible() && qobject_cast<QDialog *>(widget))
            widget->close();
    window_.reset();
    panel_ = nullptr;
    drainEvents();
}

void PanelFixture::storeSessions(const QString &json, const QString &current)
{
    prefs_.setText(QStringLiteral("booth.sessions"), json);
    prefs_.setText(QStringLiteral("booth.current"), current);
}

PanelFixture::FinishedSessions PanelFixture::storeFinishedSessions(const QString &link)
{
    const QString done = temp_.filePath(QStringLiteral("sessions/2024-05-03 09.07 – Anna"));
    const QString older = temp_.filePath(QStringLiteral("sessions/2024-05-02 18.30 – Bao"));
    QDir().mkpath(done);
    QDir().mkpath(older);
    // All three values go into one arg() call, which fills them in a single pass; a percent sign
    // inside a path or link is not taken for a placeholder.
    storeSessions(QStringLiteral(R"([
        {"name": "2024-05-03 09.07 – Anna", "started": "2024-05-03T09:07:00", "folder": "%1",
         "driveFolderId": "f1", "shareLink": "%3", "finished": "2024-05-03T09:19:30", "shots": 7},
        {"name": "2024-05-02 18.30 – Bao", "started": "2024-05-02T18:30:00", "folder": "%2",
         "driveFolderId": "f2", "shareLink": "https://drive.google.com/drive/folders/f2",
         "finished": "2024-05-02T18:40:00", "shots": 3}])")
                      .arg(done, older, link),
                  done);
    // Replaces the folder set by the constructor, so the library opens on the current session's
    // folder.
    prefs_.setText(AppController::kWorkingFolderKey, done);
    return {done, older};
}

void PanelFixture::signInToDrive()
{
    credentials_.put(kDesktopRefreshTokenKey, "refresh-1");
    prefs_.setText(kDesktopEmailKey, QStringLiteral("studio@example.com"));
}

QString PanelFixture::inFolder(const QString &name) const
{
    return QDir(folder()).filePath(name);
}

void PanelFixture::addPhoto(const QString &name, const QColor &colour)
{
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(inFolder(name), "JPEG", 95));
    // Needs the controller from start(). The photo is added without being selected, so adding does
    // not change what a test has selected.
    controller_->library().add(inFolder(name), {.select = false});
}

QString PanelFixture::toast() const
{
    const QLabel *shown = ui::shownToast();
    // No visible toast gives an empty string, which lets tests compare or poll without a null
    // check.
    return shown ? shown->text() : QString();
}

} // namespace lumivare::testing
