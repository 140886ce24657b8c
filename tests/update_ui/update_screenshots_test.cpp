// The update banner in every stage and the dialog in both modes, offscreen, in English and
// Vietnamese, light and dark, as PNG files under the build folder's "screenshots".
#include "update_ui/update_ui_rig.h"

#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/update/two_line_label.h"
#include "ui/update/update_banner.h"
#include "ui/update/update_dialog.h"
#include "ui/update/update_image.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// Drives real checks to each stage and saves what the widgets draw. Besides writing the pictures,
// it fails when a wrapped text does not fit its label, which longer translations could cause.
class UpdateScreenshots : public UpdateUiRig {
protected:
    static void save(QWidget &widget, const QString &name)
    {
        drainEvents();
        // RGB32 has no transparency, so the saved picture is opaque.
        const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(name + ".png"))) << name.toStdString();
        for (QLabel *label : widget.findChildren<QLabel *>()) {
            // Only visible labels that wrap can need more lines than they were given; the others
            // have no height that depends on their width.
            if (!label->isVisible() || label->text().isEmpty() || !label->wordWrap())
                continue;
            // A label that is 20 high but needs 40 at its present width would have its second line
            // cut off.
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << name.toStdString() << ": " << label->text().toStdString();
        }
    }

    // Brings a fresh check to the stage and shoots the banner at two widths.
    void shootBanner(const QString &stage, const QString &suffix, bool force, FakeUpdateSite::Stall stall, bool install,
                     bool fails)
    {
        finish();
        site.setDocument(offer(true, force));
        site.setFile(archivePath, archive, stall);
        // An archive left from the stage before could otherwise affect this one, as all stages
        // share the folder.
        QDir(temp.filePath(QStringLiteral("updates"))).removeRecursively();
        installer->fails = fails;
        // For "none" the installer cannot replace the program, which keeps the check at the offer.
        updates = run(stage != "none");
        auto *banner = new UpdateBanner(*updates, open, clock, root);
        banner->setGeometry(0, 0, 760, 80);
        banner->show();
        if (stage == "downloading") {
            // The caller stalls the body for this stage, so the progress stays where it is while
            // both widths are shot.
            checkUntil(*updates, [&] { return updates->progress() >= 0.5; });
        } else if (stage == "none") {
            checkUntil(*updates, [&] { return updates->available().has_value(); });
        } else {
            checkUntil(*updates, [&] { return updates->stage() == UpdateStage::ready; });
            // The flag, not the stage's name, decides whether the button is pressed; "ready" stops
            // before this.
            if (install) {
                QTest::mouseClick(banner->findChild<QPushButton *>("update-banner-install"), Qt::LeftButton);
                ASSERT_TRUE(processEventsUntil([&] { return updates->stage() != UpdateStage::ready; }));
            }
        }
        for (const int width : {760, 480}) {
            // As a page's layout would: the width first, then the height the banner asks for there.
            banner->setGeometry(0, 0, width, 80);
            // The height depends on how the text wraps, so the new width has to take effect before
            // the hint is read.
            drainEvents();
            banner->setGeometry(0, 0, width, banner->sizeHint().height());
            // The forced ready banner in light English at 760 becomes
            // update-banner-ready-forced-en-light-760, and save() adds the suffix.
            save(*banner, QStringLiteral("update-banner-%1%2-%3-%4").arg(stage, suffix, language_).arg(width));
        }
        // Deleted before the next call replaces the check the banner was built on.
        delete banner;
    }

    // Language and look together, as in "vi-dark"; it goes into every file name, so shots of
    // different rounds do not overwrite each other.
    QString language_;
};

TEST_F(UpdateScreenshots, BannerStagesAndBothDialogsInBothLanguagesLightAndDark)
{
    // Also succeeds when the folder is already there from an earlier run.
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    QImage picture(320, 180, QImage::Format_RGB32);
    // A diagonal run of hues makes wrong scaling or cropping easy to see. The remainder keeps the
    // hue below 360: the last pixel has 319 + 179 = 498, which becomes 138.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor::fromHsv((x + y) % 360, 120, 230));
    const QString picturePath = temp.filePath("picture.png");
    ASSERT_TRUE(picture.save(picturePath));

    window->resize(760, 720);
    window->show();
    // Two looks by two languages give four rounds. Each saves six banners at two widths and two
    // dialogs, 14 pictures, so a full run writes 56.
    for (const auto &[brightness, look] :
         {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
        applyTheme(*qApp, buildTheme(brightness, false));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(look, code).toStdString());
            // Set before any banner or dialog of the round is built, so that they are made with
            // the right texts.
            l10n::Language::instance().set(language);
            language_ = QStringLiteral("%1-%2").arg(code, look);
            shootBanner("none", "", false, FakeUpdateSite::Stall::none, false, false);
            shootBanner("downloading", "", false, FakeUpdateSite::Stall::inBody, false, false);
            shootBanner("ready", "-forced", true, FakeUpdateSite::Stall::none, false, false);
            shootBanner("installing", "", false, FakeUpdateSite::Stall::none, true, false);
            shootBanner("failed", "", false, FakeUpdateSite::Stall::none, true, true);
            // Shot last on purpose of order: the dialogs below use the check it leaves behind,
            // which must be ready and still hold an offer.
            shootBanner("ready", "", false, FakeUpdateSite::Stall::none, false, false);

            // The offer, ready to install, with a picture and its points; then what's new.
            AppUpdate update = *updates->available();
            update.image = QUrl::fromLocalFile(picturePath);
            // Three longer points, so the list has text that may need to wrap.
            update.notes = "Faster export of large folders; New looks for portraits; Fewer steps to print a strip";
            for (const bool whatsNew : {false, true}) {
                // The task is kept so that its end can be awaited below, before the next dialog
                // opens.
                auto dialog =
                    showUpdateDialog(root, *updates, update, {.open = open, .whatsNew = whatsNew, .clock = &clock});
                drainEvents();
                ASSERT_EQ(window->depth(), 2);
                auto *image = window->top()->findChild<UpdateImage *>();
                // Without this wait the shot could show the picture still loading.
                ASSERT_TRUE(processEventsUntil([&] { return image->state() != UpdateImage::State::loading; }));
                save(*window, QStringLiteral("update-dialog-%1-%2").arg(whatsNew ? "whats-new" : "offer", language_));
                QTest::keyClick(window->top(), Qt::Key_Escape);
                // The next pass expects a depth of exactly 2, so this dialog has to be finished
                // first.
                ASSERT_TRUE(processEventsUntil([&] { return dialog.isReady(); }));
            }
        }
    }
}

} // namespace
