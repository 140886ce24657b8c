/*
 * Gives each panel test private folders, preferences and language, a controller started on them,
 * and one themed window at a time. The constructor prepares the environment and preferences before
 * start() builds the controller, and addPhoto() needs that controller. openWindow() closes the
 * former window before it changes the theme, and shootThemes() repeats this for each look and
 * language. The destructor works backwards: window, pending saves, controller, then the
 * application-wide settings.
 */
#include "panels_rig.h"

#include "engine/render/editor_engine.h"
#include "fakes/fake_app_environment.h"
#include "l10n/language.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/widgets/toast.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

namespace lumivare::testing {

PanelsRig::PanelsRig()
{
    const QString home = temp_.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    environment_.set("HOME", home);
    environment_.set("XDG_DATA_HOME", temp_.filePath(QStringLiteral("data")));
    environment_.set("XDG_CONFIG_HOME", temp_.filePath(QStringLiteral("config")));
    QDir().mkpath(folder());
    prefs_.setText(AppController::kWorkingFolderKey, folder());
    prefs_.setTruth(QStringLiteral("quality.enabled"), false);
    // The language is shared by the whole process, and the tests compare English texts.
    l10n::Language::instance().resetForTesting();
    l10n::Language::instance().set(l10n::AppLanguage::en);
}

PanelsRig::~PanelsRig()
{
    // Widgets in the window refer to the controller, so they must go before it.
    closeWindow();
    if (controller_) {
        // Saves still running write into the temporary folder, which is removed once this
        // destructor's body is done. A test that never called start() has no controller to wait
        // for.
        await(controller_->library().waitForSaves());
        controller_.reset();
    }
    drainEvents();
    l10n::Language::instance().resetForTesting();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

AppController &PanelsRig::start()
{
    AppEnvironment environment =
        unreachableAppEnvironment({link_.appSide(), &clock_, prefs_, credentials_}, temp_.path());
    environment.desktopGoogle = {QStringLiteral("desktop-client"), QStringLiteral("desktop-secret"),
                                 QStringLiteral("http://127.0.0.1:9/token")};
    environment.boothScreen.bindAddress = QHostAddress(QHostAddress::LocalHost);
    // Port 0 lets the system pick a free one, so tests running side by side do not collide.
    environment.boothScreen.port = 0;
    controller_ = std::make_unique<AppController>(std::move(environment));
    await(controller_->init());
    return *controller_;
}

QWidget &PanelsRig::openWindow(ui::Brightness brightness, QSize size)
{
    closeWindow();
    applyTheme(*qApp, ui::buildTheme(brightness, false));
    window_ = std::make_unique<QWidget>();
    window_->setObjectName(QStringLiteral("test-window"));
    auto *column = new QVBoxLayout(window_.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    window_->resize(size);
    window_->show();
    drainEvents();
    return *window_;
}

void PanelsRig::shootThemes(const QString &folder, const QString &name, QSize size,
                            const std::function<void(QWidget &window)> &fill)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto &[brightness, look] :
         {std::pair{ui::Brightness::light, "light"}, std::pair{ui::Brightness::dark, "dark"}}) {
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            // Set before the window is filled, so that its texts are made in this language.
            l10n::Language::instance().set(language);
            QWidget &window = openWindow(brightness, size);
            fill(window);
            const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QString file = QStringLiteral("%1-%2-%3.png").arg(name, QLatin1String(look), QLatin1String(code));
            EXPECT_TRUE(image.save(QDir(folder).filePath(file))) << file.toStdString();
        }
    }
    l10n::Language::instance().set(l10n::AppLanguage::en);
}

void PanelsRig::closeWindow()
{
    // Dialogs are windows of their own and may outlive window_, so they are closed separately.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget != window_.get() && widget->isVisible() && qobject_cast<QDialog *>(widget))
            widget->close();
    window_.reset();
    drainEvents();
}

PhotoPtr PanelsRig::addPhoto(const QString &name, const QColor &colour)
{
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(folder()).filePath(name);
    EXPECT_TRUE(image.save(path, "JPEG", 95));
    return controller_->library().add(path, {.select = false});
}

void PanelsRig::markErased(const Photo &photo)
{
    const QString base = EditorEngine::basePathFor(photo.path);
    // Opening a file for writing does not create its folder. The content is no image, so tests can
    // rely only on the file being there.
    EditorEngine::createSidecarDir(base);
    QFile file(base);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << base.toStdString();
    file.write("erased");
}

QString PanelsRig::toast() const
{
    const QLabel *shown = ui::shownToast();
    return shown ? shown->text() : QString();
}

} // namespace lumivare::testing
