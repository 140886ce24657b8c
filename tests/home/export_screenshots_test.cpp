// Renders the export dialog offscreen into PNG files under the build folder's "screenshots" (idle,
// while exporting with its bar, with an error line, with sequence names and the watermark open,
// at the top and scrolled to the end, and without any folder) in English and Vietnamese, light and dark, for a person
// to look at; and checks what a look would catch: cut-off texts and a card of the wrong size.
#include "export_rig.h"

#include "l10n/language.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

constexpr QSize kWindow(760, 720);

// save() counts its pictures in saved_, so a state that was silently skipped shows up in the total
// at the end.
class ExportScreenshots : public ExportRig {
protected:
    void save(const QString &state, const QString &code, const QString &look)
    {
        // Changed texts and sections leave their layout requests in the queue. They are delivered
        // here so that the picture shows the new geometry, also when save() is called in the
        // middle of an export, where events aren't drained first.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QImage image = stack_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // For example export-idle-en-light.png; state, language and look together keep the names
        // apart.
        const QString file = QStringLiteral("export-%1-%2-%3.png").arg(state, code, look);
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
        ++saved_;
    }
    void expectNothingCutOff()
    {
        for (QLabel *label : stack_->findChildren<QLabel *>()) {
            if (!label->isVisibleTo(stack_.get()) || label->text().isEmpty())
                continue;
            // A wrapping label may be narrower than its text, so what counts is whether it is tall
            // enough for the lines at its present width. Other labels need the full width of their
            // text.
            if (label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            } else {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
        for (QPushButton *button : stack_->findChildren<QPushButton *>()) {
            if (button->isVisibleTo(stack_.get()) && !button->text().isEmpty()) {
                EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            }
        }
    }
    int saved_ = 0;
};

TEST_F(ExportScreenshots, EveryStateInBothLanguagesLightAndDark)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    for (const char *name : {"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg"})
        library().toggleChecked(addPhoto(QString::fromUtf8(name))->path);
    // In the library but not ticked, so the first export of each round has exactly three targets.
    const PhotoPtr broken = addBrokenPhoto("IMG_0004.jpg");
    for (const auto &[brightness, look] :
         {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
        // Theme and language are both set before openDialog() builds a new dialog, so it starts
        // out with them.
        applyTheme(*qApp, buildTheme(brightness, false));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            l10n::Language::instance().set(language);
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(look, code).toStdString());
            // The settings live in the service and outlast the dialog, so each round states the
            // ones its first picture needs.
            exports().update({.naming = NamingMode::original});
            exports().updateWatermark({.enabled = false});

            ExportDialog &dialog = openDialog(kWindow);
            EXPECT_EQ(dialog.card()->size(), QSize(ExportDialog::kWidth, ExportDialog::kHeight));
            expectNothingCutOff();
            save(QStringLiteral("idle"), code, look);

            // Taken while the second of three is being written, bar and all.
            bool taken = false;
            const QMetaObject::Connection midway = QObject::connect(&exports(), &ExportService::changed, [&] {
                // The panel connected earlier, in openDialog(), so it already shows 1/3 when this
                // runs. The flag keeps a second notice with the same counts from saving, and
                // counting, the picture twice.
                if (!taken && exports().exportDone() == 1 && exports().exportTotal() == 3) {
                    taken = true;
                    save(QStringLiteral("exporting"), code, look);
                }
            });
            exportAndWait();
            // The slot holds references to this round's variables. Left connected, it would run in
            // the next round, when they no longer exist.
            QObject::disconnect(midway);
            EXPECT_TRUE(taken);

            exports().update({.naming = NamingMode::sequence});
            exports().updateWatermark({.enabled = true});
            drainEvents();
            expectNothingCutOff();
            save(QStringLiteral("sequence-watermark"), code, look);
            // The watermark's position and sliders lie below the fold.
            auto *scroll = find<QAbstractScrollArea>(QStringLiteral("export-panel"));
            ASSERT_NE(scroll, nullptr);
            // The maximum is read after the events above have run, when the newly opened sections
            // are part of the scrolled height.
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            drainEvents();
            expectNothingCutOff();
            save(QStringLiteral("sequence-watermark-end"), code, look);
            exports().update({.naming = NamingMode::original});
            exports().updateWatermark({.enabled = false});

            // With the broken photo ticked the batch has four targets, and its failure brings out
            // the error line. Unticking it afterwards leaves that line in place and returns to
            // three targets, which the 1-of-3 picture of the next round depends on.
            library().toggleChecked(broken->path);
            exportAndWait();
            library().toggleChecked(broken->path);
            drainEvents();
            expectNothingCutOff();
            save(QStringLiteral("error"), code, look);
            // Each round starts without files from the one before, so its exports meet no names
            // already taken.
            QDir(exportDir()).removeRecursively();
        }
    }
    // Five pictures a round (idle, exporting, sequence-watermark, its end, and error) times two
    // languages times two looks makes 20.
    EXPECT_EQ(saved_, 20);
}

TEST_F(ExportScreenshots, WithoutAnyFolderInBothLanguagesLightAndDark)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    // Set before the first openDialog(), which brings up the controller; it then holds for all
    // four rounds.
    openFolder_ = false;
    for (const auto &[brightness, look] :
         {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
        applyTheme(*qApp, buildTheme(brightness, false));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            l10n::Language::instance().set(language);
            // Each call replaces the dialog of the round before, so one open in the old language
            // or theme is never pictured.
            openDialog(kWindow);
            expectNothingCutOff();
            save(QStringLiteral("no-folder"), code, look);
        }
    }
}

} // namespace
