// Renders the projects grid and its pieces offscreen into PNG files under the build folder's
// "screenshots" (grid-*.png), in English and Vietnamese, light and dark, so that a person can look
// at them; and checks what a look would catch: cut-off and untranslated texts.
#include "grid_rig.h"

#include "cloud/drive/drive_uploader.h"
#include "l10n/language.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "support/untranslated_texts.h"
#include "ui/home/cover_picture.h"
#include "ui/home/held_badge.h"
#include "ui/home/projects_grid.h"
#include "ui/home/strip_thumb.h"
#include "ui/home/wifi_tether_section.h"
#include "ui/theme/apply_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// Each test first calls fillFolder(), which starts the controller and fills photos_ with photos in
// differing states. The builder methods then each return a shown widget tree that the caller owns:
// the grid, the tiles, the empty state, or a sheet opened over its screen. The first test measures
// the labels of each tree and saves a picture of it; the second hands the builders to the search
// for untranslated texts. tiles() and heldSheet() read photos_, so they need fillFolder() to have
// run.
class GridScreenshots : public GridRig {
protected:
    // Eight photos: held back, marked, edited, rated, queued for Drive, and one only erased.
    void fillFolder()
    {
        signInToDrive();
        start();
        const QColor colours[] = {QColor(214, 120, 90),  QColor(90, 150, 200),  QColor(120, 180, 110),
                                  QColor(200, 170, 80),  QColor(150, 110, 190), QColor(80, 170, 170),
                                  QColor(220, 200, 190), QColor(60, 70, 90)};
        // The bound matches the eight colours, and the names run from DSCF1201.JPG (i = 0) to
        // DSCF1208.JPG (i = 7).
        for (int i = 0; i < 8; ++i)
            photos_ << addPicture(QStringLiteral("DSCF%1.JPG").arg(1201 + i), colours[i]);
        // Photo 0 gets two issues because heldSheet() opens its sheet, which then has more than
        // one row to lay out.
        hold(photos_[0], {QualityIssue::blurry, QualityIssue::eyesClosed});
        hold(photos_[3], {QualityIssue::overexposed});
        library().toggleMark(*photos_[1]);
        library().toggleMark(*photos_[3]);
        library().setRating(*photos_[1], 4);
        library().setRating(*photos_[2], 2);
        // copyWith changes the one named value and keeps the photo's other adjustments.
        library().setAdjustments(*photos_[2], photos_[2]->adjustments.copyWith({.exposure = 0.4}), "Exposure");
        library().setAdjustments(*photos_[5], photos_[5]->adjustments.copyWith({.contrast = 0.3}), "Contrast");
        // Photo 6 gets no adjustments, so its isEdited() stays false; only its changed source can
        // give the tile the edited badge.
        library().sourceChanged(*photos_[6]);
        controller().drive().enqueue(photos_[4]->path);
        controller().drive().enqueue(photos_[5]->path);
        // The selected photo (2) and the checked one (1) differ, so the two states can be told
        // apart in the pictures.
        library().select(photos_[2]->path);
        library().toggleChecked(photos_[1]->path);
    }

    // A picture with some shape, so that the crop to fill shows.
    PhotoPtr addPicture(const QString &name, const QColor &colour)
    {
        QImage image(900, 600, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, 600);
        sky.setColorAt(0, colour.lighter(150));
        sky.setColorAt(1, colour.darker(160));
        painter.fillRect(image.rect(), sky);
        painter.setBrush(colour.darker(220));
        painter.setPen(Qt::NoPen);
        // The ellipse spans x 280 to 620 and y 180 to 580 of the 900 by 600 picture. It sits 180
        // from the top but only 20 from the bottom, so a crop that shifts or squeezes the picture
        // is easy to see.
        painter.drawEllipse(QPoint(450, 380), 170, 200);
        painter.end();
        const QString path = QDir(folder()).filePath(name);
        // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which does not
        // compile in a function that returns a photo.
        EXPECT_TRUE(image.save(path, "JPEG", 85));
        return library().add(path, {.select = false});
    }

    // Returns once no picture in the tree is still decoding. The children are searched again on
    // each pass, so pictures created while waiting count too; a tree without pictures passes at
    // once.
    static void waitForPictures(QWidget &screen)
    {
        EXPECT_TRUE(processEventsUntil([&] {
            for (CoverPicture *picture : screen.findChildren<CoverPicture *>())
                if (picture->decoding())
                    return false;
            return true;
        }));
        // A finished decode may leave repaints and layout work queued; they run here, before
        // anyone grabs the widget.
        drainEvents();
    }

    static void save(QWidget &widget, const QString &file)
    {
        // RGB32 has no alpha channel, so the saved picture is opaque.
        const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // No format is passed, so Qt picks it from the file name's suffix, here .png.
        EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();
    }

    static void expectNothingCutOff(QWidget &screen)
    {
        for (QLabel *label : screen.findChildren<QLabel *>()) {
            // Hidden labels, labels without text and labels that show a pixmap have no text to cut
            // off. isVisibleTo() asks about the label relative to the screen, so the answer does
            // not depend on the screen's own window being up.
            if (!label->isVisibleTo(&screen) || label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            if (label->wordWrap()) {
                // A wrapped text loses its last lines when the label is too low, so the height is
                // compared with what the text needs at the label's present width. A label 32 high
                // whose text needs 48 at that width fails.
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << label->objectName().toStdString() << ": " << label->text().toStdString();
            } else {
                // An unwrapped text is cut at the side, so here the width has to reach the size
                // hint.
                EXPECT_GE(label->width(), label->sizeHint().width())
                    << label->objectName().toStdString() << ": " << label->text().toStdString();
            }
        }
    }

    // The size is set before the widget is shown and the pictures are awaited, so the grid comes
    // back laid out with its pictures decoded. The caller owns the stack, and the grid inside goes
    // with it.
    std::unique_ptr<QWidget> grid(QSize size)
    {
        auto routes = std::make_unique<RouteStack>();
        routes->setRoot(new ProjectsGrid(controller(), {}, nullptr));
        routes->resize(size);
        routes->show();
        waitForPictures(*routes);
        return routes;
    }
    std::unique_ptr<QWidget> heldSheet()
    {
        auto routes = std::make_unique<RouteStack>();
        auto *screen = new ProjectsGrid(controller(), {}, nullptr);
        routes->setRoot(screen);
        routes->resize(1440, 900);
        routes->show();
        waitForPictures(*routes);
        // The grid is already the stack's root and its pictures are done, so the sheet opens over
        // a finished background.
        showHeldSheet(screen, controller(), photos_[0]);
        drainEvents();
        return routes;
    }
    std::unique_ptr<QWidget> connectSheet()
    {
        auto routes = std::make_unique<RouteStack>();
        auto *panel = new QWidget;
        auto *column = new QVBoxLayout(panel);
        auto *section = new WifiTetherSection(controller());
        column->addWidget(section);
        // The stretch takes the spare height and keeps the section at the top of the panel.
        column->addStretch(1);
        routes->setRoot(panel);
        routes->resize(800, 900);
        routes->show();
        drainEvents();
        // The sheet is opened through the section's own button, so the section decides what the
        // sheet contains, as it does for a user.
        section->findChild<QToolButton *>("wifi-info")->click();
        drainEvents();
        return routes;
    }
    std::unique_ptr<QWidget> tiles()
    {
        auto strip = std::make_unique<QWidget>();
        strip->setObjectName("strip-sample");
        auto *column = new QVBoxLayout(strip.get());
        column->setContentsMargins(12, 12, 12, 12);
        // One row for each width. Tiles become compact below 80, so the rows of 140 and 96 show
        // the full tile and the row of 64 the compact one.
        for (const qreal width : {140.0, 96.0, 64.0}) {
            auto *row = new QHBoxLayout;
            row->setSpacing(6);
            for (int i = 0; i < photos_.size(); ++i)
                row->addWidget(new Thumb(controller(), photos_[i], i + 1, width), 0, Qt::AlignTop);
            row->addStretch(1);
            column->addLayout(row);
        }
        auto *section = new WifiTetherSection(controller());
        column->addWidget(section);
        strip->setAttribute(Qt::WA_StyledBackground);
        strip->resize(1300, 420);
        strip->show();
        waitForPictures(*strip);
        // Each tile gets the height it asks for now that it has been shown and its picture has
        // arrived; the drain after the loop lets the rows settle around the new heights.
        for (Thumb *tile : strip->findChildren<Thumb *>())
            tile->setFixedHeight(tile->sizeHint().height());
        drainEvents();
        return strip;
    }
    std::unique_ptr<QWidget> emptyState()
    {
        auto empty = std::make_unique<EmptyState>(std::function<void()>{}, CameraStatus::waiting);
        // The widget stands alone with no window behind it, so it is told to paint a style sheet's
        // background itself.
        empty->setAttribute(Qt::WA_StyledBackground);
        empty->resize(800, 600);
        empty->show();
        drainEvents();
        return empty;
    }

    // In the order fillFolder() added them; the indices used there and in heldSheet() rely on that
    // order.
    QList<PhotoPtr> photos_;
};

TEST_F(GridScreenshots, EveryStateInBothLanguagesLightAndDark)
{
    // Fatal, because without the folder none of the later saves could succeed. mkpath also returns
    // true when the folder already exists.
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    fillFolder();
    // The tether logs what it does: the connection sheet has lines to show.
    await(controller().setWifiTether(true));
    ASSERT_TRUE(processEventsUntil([&] { return !controller().wifi().log().isEmpty(); }));

    for (const auto &[brightness, look] :
         {std::pair{Brightness::light, "light"}, std::pair{Brightness::dark, "dark"}}) {
        // Theme and language are application-wide, so both are set before any builder of this
        // round runs and each screen is created under them.
        applyTheme(*qApp, buildTheme(brightness, false));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            l10n::Language::instance().set(language);
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(look, code).toStdString());
            const QString suffix = QStringLiteral("-%1-%2.png").arg(look, code);
            // The table holds functions rather than widgets, so a screen is built only when its
            // turn comes. Six screens in two looks and two languages give 24 files; the wide grid
            // in dark Vietnamese becomes grid-wide-dark-vi.png.
            const std::pair<const char *, std::function<std::unique_ptr<QWidget>()>> screens[] = {
                {"wide", [&] { return grid(QSize(1440, 900)); }},
                {"compact", [&] { return grid(QSize(800, 900)); }},
                {"tiles", [&] { return tiles(); }},
                {"empty", [&] { return emptyState(); }},
                {"held-sheet", [&] { return heldSheet(); }},
                {"connect-sheet", [&] { return connectSheet(); }},
            };
            for (const auto &[name, build] : screens) {
                SCOPED_TRACE(name);
                // The screen is destroyed at the end of each pass, so the next one is built
                // without it around.
                const std::unique_ptr<QWidget> screen = build();
                // These checks are not fatal, so a screen with a cut-off text is still saved and
                // can be looked at.
                expectNothingCutOff(*screen);
                save(*screen, QStringLiteral("grid-") + name + suffix);
            }
        }
    }
}

TEST_F(GridScreenshots, NoUserTextIsLeftInEnglish)
{
    fillFolder();
    await(controller().setWifiTether(true));
    ASSERT_TRUE(processEventsUntil([&] { return !controller().wifi().log().isEmpty(); }));
    // Names of files and the folder, and the tether's log, which is not translated.
    QStringList allowed{QStringLiteral("shoot")};
    for (const PhotoPtr &photo : photos_)
        allowed << photo->fileName();
    // The lines go in as one string with line breaks, not as one entry per line. The number of
    // lines comes from the sheet's own constant, so the two stay in step.
    allowed << newestLogLines(controller().wifi().log(), ConnectInfoSheet::kLogLines).join('\n');
    for (const auto &[name, build] : {std::pair<const char *, std::function<std::unique_ptr<QWidget>()>>{
                                          "grid", [&] { return grid(QSize(1440, 900)); }},
                                      {"tiles", [&] { return tiles(); }},
                                      {"empty", [&] { return emptyState(); }},
                                      {"held sheet", [&] { return heldSheet(); }},
                                      {"connect sheet", [&] { return connectSheet(); }}}) {
        SCOPED_TRACE(name);
        // The builder itself is passed, not a finished widget, so the helper creates the screen.
        const QStringList left = untranslatedTexts(build, allowed, QSize());
        EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
    }
}

} // namespace
