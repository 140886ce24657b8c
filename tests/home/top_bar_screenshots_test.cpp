// Renders the top bars offscreen into build/test/screenshots/topbar-*.png (wide bar without a
// camera and with the account's problem, ready, counting down, exporting; the compact bar and its
// "More" menu; the progress card; the Drive dialog), in English and Vietnamese, light and dark;
// and checks that every text of them is translated.
#include "home_rig.h"

#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"
#include "export/export_service.h"
#include "l10n/language.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "support/untranslated_texts.h"
#include "ui/home/compact_top_bar.h"
#include "ui/home/drive_dialog.h"
#include "ui/home/export_progress.h"
#include "ui/home/top_bar.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// page points at the page inside the stack that window() returned last, so use it only while that
// stack is alive. Each block of the first test calls window() again before it touches page.
class TopBarScreenshots : public HomeRig {
protected:
    // Builds a new page on each call, so its texts and colours come from the language and theme
    // set just before. The caller must keep the returned stack, and the events are drained so that
    // layout and show are done before a grab.
    std::unique_ptr<RouteStack> window(QSize size)
    {
        auto routes = std::make_unique<RouteStack>();
        page = new HomePage(controller());
        routes->setRoot(page);
        routes->resize(size);
        routes->show();
        drainEvents();
        return routes;
    }
    // The top rows of the window: the bar and a little of what lies below.
    static void save(QWidget &widget, const QString &file, int height = 120)
    {
        // The height is cut to that of the widget: a 1440x900 window saved with the default gives
        // its top 120 rows, while 900 takes it whole. A menu shorter than the 400 asked for is
        // taken at its own height. RGB32 drops the alpha channel.
        const QImage image = widget.grab(QRect(0, 0, widget.width(), std::min(height, widget.height())))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        // A failed write is reported with its file name but doesn't stop the test, so the other
        // images are still made. Qt picks the format from the .png ending.
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
    }

    HomePage *page = nullptr;
};

TEST_F(TopBarScreenshots, EveryStateOfTheBarsInBothLanguagesLightAndDark)
{
    // QImage::save() doesn't create folders, so without this each save below would fail.
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    makeImage(photosDir(), "a.jpg", 1);
    makeImage(photosDir(), "b.jpg", 2);
    library().select(photosDir() + "/a.jpg");
    // With a delay set, _shoot() starts a count that can be grabbed before a capture begins.
    controller().tether().setCountdown(3);
    // Two looks times two languages make four passes. Each pass saves eight images, six of the
    // wide window and two of the compact one, so 32 files in all.
    for (const auto &[brightness, look] :
         {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
        applyTheme(*qApp, buildTheme(brightness, false));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            l10n::Language::instance().set(language);
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(look, code).toStdString());
            const auto name = [&](const char *state) {
                // For example, the state "ready" in Vietnamese and dark becomes
                // topbar-ready-vi-dark.png.
                return QStringLiteral("topbar-%1-%2-%3.png").arg(state, code, look);
            };
            {
                // From the second pass on, the camera is still ready from the pass before. The
                // status has to go back to waiting, and reach the service through the event loop,
                // before the "nocamera" image is true.
                cameraHost_.sendStatus(QStringLiteral("waiting"));
                ASSERT_TRUE(
                    processEventsUntil([&] { return controller().camera().status() == CameraStatus::waiting; }));
                const auto routes = window(QSize(1440, 900));
                save(*routes, name("nocamera"));

                ASSERT_NO_FATAL_FAILURE(cameraReady(true));
                drainEvents();
                save(*routes, name("ready"));

                // The count is grabbed before it runs out and then cancelled, so no capture is
                // under way when the export starts.
                page->_shoot();
                drainEvents();
                save(*routes, name("countdown"));
                controller().shutter().cancel();
                drainEvents();

                // Grabbed from inside the export, while it runs.
                bool grabbed = false;
                // The slot holds references to grabbed and routes, which are local to this block,
                // so it is disconnected as soon as the export ends. With two photos, a state such
                // as 0 of 2 passes the test, and the flag keeps later changes from overwriting the
                // image.
                const auto during = QObject::connect(&controller().exports(), &ExportService::changed, page, [&] {
                    const ExportService &exports = controller().exports();
                    if (!grabbed && exports.exportDone() < exports.exportTotal()) {
                        grabbed = true;
                        save(*routes, name("exporting"));
                    }
                });
                await(controller().exports().exportPhotos(library().photos(), library()));
                QObject::disconnect(during);
                // Fails if the export never reported an unfinished state, as then no "exporting"
                // image was written.
                EXPECT_TRUE(grabbed);

                auto *progress = page->findChild<ProgressButton *>("topbar-progress");
                progress->toggleCard();
                drainEvents();
                // The card itself is grabbed, not the window. It is toggled once more afterwards
                // so that it is closed before the Drive dialog opens.
                save(*progress->card(), name("progress-card"), 400);
                progress->toggleCard();

                QTest::mouseClick(page->findChild<HomeTopBar *>()->findChild<QWidget *>("drive-settings"),
                                  Qt::LeftButton);
                drainEvents();
                ASSERT_NE(routes->findChild<DriveDialog *>(), nullptr);
                save(*routes, name("drive"), 900);
                routes->popToRoot();
                drainEvents();
            }
            {
                // The wide stack went away with the block above, so one page at a time follows the
                // controller.
                const auto routes = window(QSize(899, 800));
                ASSERT_EQ(page->layoutShown(), HomeLayout::compact);
                save(*routes, name("compact"));
                QMenu *more = page->findChild<CompactTopBar *>()->moreMenu();
                // popup() returns at once, whereas exec() would block here until the menu closed
                // and nothing could be grabbed.
                more->popup(QPoint(600, 52));
                drainEvents();
                save(*more, name("compact-more"), 400);
                more->hide();
            }
        }
    }
}

TEST_F(TopBarScreenshots, EveryTextOfTheBarsTheCardAndTheDialogIsTranslated)
{
    makeImage(photosDir(), "a.jpg", 1);
    library().select(photosDir() + "/a.jpg");
    // These texts are data or a product name and read the same in both languages: the folder's
    // path, its name with and without the arrow, and the file's name.
    const QStringList allowed{photosDir(), QStringLiteral("photos"), QStringLiteral("photos ▾"),
                              QStringLiteral("Google Drive"), QStringLiteral("a.jpg")};
    // The first size shows the wide bar and the second the compact one, so the texts of both are
    // checked.
    for (const QSize size : {QSize(1440, 900), QSize(899, 800)}) {
        const QStringList left = untranslatedTexts(
            [&]() -> std::unique_ptr<QWidget> {
                // As the application shows it: the root of a route stack.
                auto routes = std::make_unique<RouteStack>();
                routes->setRoot(new HomePage(controller()));
                return routes;
            },
            allowed, size);

        EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
    }
    // The card is checked by itself, at its own fixed width, with a callback that opens nothing.
    const QStringList card = untranslatedTexts(
        [&]() -> std::unique_ptr<QWidget> {
            auto made = std::make_unique<ExportProgressCard>(controller(), [](const QString &) {});
            // Replaces the window flags the card may have set for itself, so it is shown as a
            // plain widget.
            made->setWindowFlags(Qt::Widget);
            return made;
        },
        {}, QSize(ExportProgressCard::kWidth, 200));
    EXPECT_TRUE(card.isEmpty()) << card.join(QStringLiteral(" | ")).toStdString();
    const QStringList dialog = untranslatedTexts(
        [&]() -> std::unique_ptr<QWidget> { return std::make_unique<DriveDialog>(); }, allowed, QSize(600, 800));
    EXPECT_TRUE(dialog.isEmpty()) << dialog.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
