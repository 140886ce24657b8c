// Renders the settings dialog offscreen into PNG files under the build folder's "screenshots": in
// each appearance and with a chosen capture card that is not plugged in, light and dark, English
// and Vietnamese. Each file shows the card scrolled to the top and, beside it, to the bottom.
#include "shell_fixture.h"

#include "camera/tether_settings.h"
#include "l10n/language.h"
#include "platform/appearance.h"
#include "support/event_loop.h"
#include "ui/shell/hdmi_input_picker.h"
#include "ui/shell/settings_dialog.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// Both tests open the dialog on a route stack that is a local of the test, so the stack and its
// dialog are gone before the fixture's destructor resets the controller the dialog was given.
class SettingsScreenshots : public ShellFixture {
protected:
    // The settings dialog opened over an empty page of the routes, shown at the test's size.
    SettingsDialog *openDialog(RouteStack &routes)
    {
        // The empty page gives the dialog something to open over: routes.top() is this widget
        // before showSettingsDialog and is expected to be the dialog after it.
        routes.setRoot(new QWidget);
        routes.resize(1100, 800);
        routes.show();
        drainEvents();
        showSettingsDialog(routes.top(), *controller_);
        // The cast gives null when the top route is still the empty page or any other widget, so
        // callers assert on the result before using it.
        return qobject_cast<SettingsDialog *>(routes.top());
    }
};

// One row of the picture table. The mode is set on the controller while the brightness picks the
// theme that is applied, so the two vary separately: "system" is rendered both light and dark. The
// state serves only the file name and the trace.
struct Shot {
    const char *state;
    ThemeMode mode;
    Brightness brightness;
    bool unplugged;
};

TEST_F(SettingsScreenshots, EachAppearanceAndAnUnpluggedCardInBothLanguages)
{
    // mkpath also succeeds when the folder already exists, so repeated runs pass here and
    // overwrite their pictures.
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    makeController();
    cameraHost_.setVideoInputs({{"webcam", "Integrated Webcam"}, {"card", "Cam Link 4K"}});
    // Six rows in two languages give twelve files, from settings-system-en-light.png to
    // settings-unplugged-vi-dark.png. State and brightness together must stay unique per row, or a
    // later picture replaces an earlier one.
    const Shot shots[] = {
        {"system", ThemeMode::system, Brightness::light, false},
        {"system", ThemeMode::system, Brightness::dark, false},
        {"light", ThemeMode::light, Brightness::light, false},
        {"dark", ThemeMode::dark, Brightness::dark, false},
        {"unplugged", ThemeMode::light, Brightness::light, true},
        {"unplugged", ThemeMode::dark, Brightness::dark, true},
    };
    for (const Shot &shot : shots) {
        const char *look = shot.brightness == Brightness::light ? "light" : "dark";
        // Nothing in this test ties the theme to the appearance, unlike the test below, so the
        // row's brightness is applied directly.
        applyTheme(*qApp, buildTheme(shot.brightness, false));
        controller_->appearance().setMode(shot.mode);
        // "card" is one of the two ids the camera host offers; "usb-cam-link-2" is neither, which
        // makes it the chosen card that is not plugged in.
        controller_->tether().setHdmiInput(shot.unplugged ? QStringLiteral("usb-cam-link-2") : QStringLiteral("card"));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(shot.state, code, look).toStdString());
            // The language is set before the dialog is built, and each round has its own route
            // stack, so no dialog carries over from the round before.
            l10n::Language::instance().set(language);
            RouteStack routes(nullptr, usage_.get());
            auto *dialog = openDialog(routes);
            ASSERT_NE(dialog, nullptr);
            auto *picker = dialog->findChild<HdmiInputPicker *>(QStringLiteral("settings-hdmi-picker"));
            // The count matches the two inputs given to the camera host above and must change with
            // them. Without the wait the picture could be taken before the picker has its list.
            ASSERT_TRUE(processEventsUntil([&] { return picker->inputs().size() == 2; }));
            drainEvents();

            QScrollBar *scroll = dialog->scrollArea()->verticalScrollBar();
            const QImage top = dialog->card()->grab().toImage();
            // If the whole content fits, the maximum equals the minimum and both halves of the
            // picture look the same.
            scroll->setValue(scroll->maximum());
            drainEvents();
            const QImage bottom = dialog->card()->grab().toImage();
            // Two card widths with a 24 pixel gap: a card 500 wide gives an image 1024 wide, with
            // the second half drawn from x = 524.
            QImage image(top.width() * 2 + 24, top.height(), QImage::Format_RGB32);
            image.fill(StudioTheme::of(dialog).pageBackground);
            {
                // The inner scope ends the painter before the image is saved.
                QPainter painter(&image);
                painter.drawImage(0, 0, top);
                painter.drawImage(top.width() + 24, 0, bottom);
            }
            const QString file = QStringLiteral("settings-%1-%2-%3.png").arg(shot.state, code, look);
            EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();

            // No text is cut off, and the dialog's colours follow the theme.
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                // isVisibleTo asks whether the label would show along with the dialog, so labels
                // scrolled out of view are still checked while hidden ones are skipped.
                if (!label->isVisibleTo(dialog) || label->text().isEmpty() || !label->wordWrap())
                    continue;
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << label->objectName().toStdString() << ": " << label->text().toStdString();
            }
            const StudioColors colors =
                shot.brightness == Brightness::light ? StudioColors::light() : StudioColors::dark();
            auto *title = dialog->findChild<QLabel *>(QStringLiteral("dialog-header-title"));
            ASSERT_NE(title, nullptr);
            // Only the side of 128 is compared, so a slightly different shade passes: values 230
            // and 200 agree, 230 and 30 do not.
            EXPECT_EQ(title->palette().color(QPalette::WindowText).value() > 128, colors.text.value() > 128);
        }
    }
    // Language, style sheet and palette belong to the whole process, so they are put back for the
    // tests that run after this one.
    l10n::Language::instance().resetForTesting();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

} // namespace

namespace {

// The dialog stays open across the change: the pointer obtained before the click is used for the
// picture and the colour checks, so a restyle of the existing widgets is what passes.
TEST_F(SettingsScreenshots, ADarkAppearanceChosenInTheDialogRestylesIt)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    makeController();
    // As the application does: the theme follows the appearance, before anything else hears of it.
    Appearance &appearance = controller_->appearance();
    applyTheme(*qApp, buildTheme(Brightness::light, false));
    // Qt runs slots in the order they were connected, so this must stay ahead of openDialog for
    // the dialog's own slots to find the new theme in place.
    QObject::connect(&appearance, &Appearance::changed, qApp, [&appearance] {
        applyTheme(*qApp, buildTheme(appearance.isDark() ? Brightness::dark : Brightness::light, false));
    });
    RouteStack routes(nullptr, usage_.get());
    auto *dialog = openDialog(routes);
    ASSERT_NE(dialog, nullptr);
    drainEvents();
    QWidget *dark = dialog->findChild<QWidget *>(QStringLiteral("settings-appearance-2"));
    ASSERT_NE(dark, nullptr);
    QTest::mouseClick(dark, Qt::LeftButton, {}, dark->rect().center());
    drainEvents();
    const QImage image = dialog->card()->grab().toImage();
    EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(QStringLiteral("settings-switched-en-dark.png"))));

    const StudioColors colors = StudioColors::dark();
    // These inks must match exactly, unlike the light-or-dark comparison above. A label that kept
    // its light ink fails under its own name.
    const std::pair<const char *, QColor> inks[] = {
        {"dialog-header-title", colors.text},
        {"settings-section-appearance", colors.textMuted},
        {"settings-appearance-caption", colors.textMuted},
        {"settings-hdmi-caption", colors.textMuted},
        {"settings-hdmi-status", colors.textMuted},
    };
    for (const auto &[name, ink] : inks) {
        auto *label = dialog->findChild<QLabel *>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), ink) << name;
    }
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

} // namespace
