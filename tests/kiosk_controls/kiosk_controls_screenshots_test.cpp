// A gallery of the kiosk's shared controls per look, through the design canvas at 1280 x 800 and
// 1080 x 1920, in English and Vietnamese: the header, buttons, logo, countdown, PIN dots and pad
// in the side panel, photo tiles and both print mock-ups. Written as PNG files under the build
// folder's "screenshots" for a person to look at.
#include "booth/core/frame_styles.h"
#include "control_page.h"
#include "kiosk/controls/kiosk_buttons.h"
#include "kiosk/controls/kiosk_countdown.h"
#include "kiosk/controls/kiosk_header.h"
#include "kiosk/controls/kiosk_layout.h"
#include "kiosk/controls/kiosk_logo.h"
#include "kiosk/controls/kiosk_photo.h"
#include "kiosk/controls/kiosk_side_panel.h"
#include "kiosk/controls/pin_pad.h"
#include "kiosk/controls/slot_frame_mock.h"
#include "kiosk/controls/strip_mock.h"
#include "kiosk/session/kiosk_step.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/photo.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// Both code points lie in Unicode's private use area, so they show a picture only in a font that
// assigns one to them.
constexpr char32_t kCameraGlyph = 0xE3AF;
constexpr char32_t kBackGlyph = 0xE5C4;

// A stand-in shot: a warm sky over a darker ground.
QString writeShot(const QString &path)
{
    QImage image(900, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 600);
    sky.setColorAt(0, QColor(0xF2, 0xB8, 0x8C));
    sky.setColorAt(0.6, QColor(0x9C, 0x6F, 0x8E));
    sky.setColorAt(1, QColor(0x3A, 0x3A, 0x52));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0xFF, 0xE7, 0xA8));
    painter.setPen(Qt::NoPen);
    // The sun sits right of the middle, at 620 of 900, so a mirrored copy can be told from the
    // original: there it appears at 280.
    painter.drawEllipse(QPointF(620, 230), 70, 70);
    painter.end();
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. The path is returned even if saving failed.
    EXPECT_TRUE(image.save(path, "JPG"));
    return path;
}

// A slot frame's image: a cream card with two windows and a red band.
QString writeFrame(const QString &path)
{
    // The windows need an alpha channel, and the file is saved as PNG because JPEG would lose it.
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(QColor(0xFB, 0xF3, 0xE6));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 400, 18), QColor(0xC0, 0x39, 0x2B));
    // Clear mode erases the pixels to full transparency. In the default mode, painting with a
    // transparent colour would leave the cream card as it was.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    // These two rectangles are repeated as slotRects in pictures(); change them together, or the
    // photo slots no longer match the holes.
    painter.fillRect(QRect(30, 36, 160, 190), Qt::transparent);
    painter.fillRect(QRect(210, 36, 160, 190), Qt::transparent);
    painter.end();
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// Holds the two image paths and builds the controls around them. landscape() and portrait()
// arrange the same three groups, buttons, pictures and PIN entry, and every call makes new
// widgets, so one Gallery serves all looks, languages and windows.
struct Gallery {
    QString shot;
    QString framePath;
    std::function<void()> onLongPress = [] {};

    QWidget *buttons(QWidget *place) const
    {
        auto *column = new QWidget(place);
        column->setFixedWidth(336);
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(18);
        layout->addWidget(new KioskLogo(onLongPress), 0, Qt::AlignLeft);
        layout->addWidget(new KioskPrimaryButton(
            {.label = l10n::tr(QStringLiteral("Shoot")), .onPressed = [] {}, .icon = kCameraGlyph, .height = 88}));
        // Has no onPressed, unlike the buttons around it, so the gallery also shows a button
        // without a handler.
        layout->addWidget(new KioskPrimaryButton({.label = l10n::tr(QStringLiteral("Choose a style")), .height = 72}));
        layout->addWidget(new KioskSecondaryButton(
            {.label = l10n::tr(QStringLiteral("Clear")), .onPressed = [] {}, .icon = kBackGlyph, .height = 56}));
        auto *counts = new QHBoxLayout;
        // One count with a single digit and one with two, to see both widths.
        counts->addWidget(new KioskCountdown(3));
        counts->addWidget(new KioskCountdown(10));
        counts->addStretch();
        layout->addLayout(counts);
        // Takes up the spare height, so the controls stay together at the top.
        layout->addStretch();
        return column;
    }

    QWidget *pictures(QWidget *place, bool portrait) const
    {
        auto *box = new QWidget(place);
        auto *layout = new QGridLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(16);
        Photo photo;
        photo.path = shot;
        auto *tile = new KioskPhoto(photo, KioskFit::cover, 600);
        tile->setMinimumSize(160, 130);
        // A copy, so that the flip does not touch the photo of the first tile.
        Photo flipped = photo;
        flipped.adjustments.flipHorizontal = true;
        auto *mirrored = new KioskPhoto(flipped, KioskFit::contain, 600);
        mirrored->setMinimumSize(160, 130);
        // Takes the second built-in style, or the first if there is only one. The fallback is
        // evaluated either way, so the list must not be empty.
        const BoothFrameStyle style = builtInFrameStyles().value(1, builtInFrameStyles().front());
        // A local copy lets the callback below hold the string itself instead of a pointer to this
        // Gallery.
        const QString path = shot;
        auto *strip = new StripMock(
            StripLayout::double2x6x4, style,
            [path](int index) -> QWidget * {
                // Only cells 0 and 1 get a photo; null for higher indexes lets the picture show
                // cells without one too.
                if (index > 1)
                    return nullptr;
                Photo cell;
                cell.path = path;
                return new KioskPhoto(cell, KioskFit::cover, 400);
            },
            portrait ? 520 : 360);
        SlotFrame frame;
        frame.id = QStringLiteral("gallery");
        frame.source = SlotFrameSource::local;
        frame.width = 400;
        frame.height = 300;
        // In the pixels of the 400 x 300 frame image, equal to the windows that writeFrame() cuts
        // out.
        frame.slotRects = {QRectF(30, 36, 160, 190), QRectF(210, 36, 160, 190)};
        frame.path = framePath;
        const FrameText caption{.text = QStringLiteral("Hoa & Minh · 31.12"), .top = false, .color = 0xFF5A3B2E};
        // Both pairs of limits keep the frame's ratio of 4:3: 220 to 165 in landscape and 400 to
        // 300 in portrait.
        auto *slotFrame = new SlotFrameMock(frame, caption, {}, portrait ? 300 : 165, portrait ? 400 : 220);
        layout->addWidget(tile, 0, 0);
        layout->addWidget(mirrored, 1, 0);
        layout->addWidget(slotFrame, 2, 0, Qt::AlignLeft | Qt::AlignTop);
        // Spans all three rows, so the tall strip stands beside the tiles and the slot frame
        // instead of stretching one row.
        layout->addWidget(strip, 0, 1, 3, 1, Qt::AlignTop);
        return box;
    }

    QWidget *pin(QWidget *place) const
    {
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(24);
        layout->addWidget(new PinDots(6, 2), 0, Qt::AlignHCenter);
        auto *pad = new PinPad({}, {}, {}, 72);
        // The pad's height depends on its width, so the height is asked for at exactly the width
        // that is then fixed.
        pad->setFixedSize(452, pad->heightForWidth(452));
        layout->addWidget(pad);
        return new KioskSidePanel(500, column, place);
    }

    QWidget *landscape(QWidget *place) const
    {
        auto *row = new QWidget(place);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 16, 0, 0);
        layout->setSpacing(16);
        layout->addWidget(buttons(row));
        // The stretch gives the pictures what the fixed columns leave. Of 1280 units, the page
        // margins take 32, the buttons 336, the side panel 500 and the two gaps 32, so at most 380
        // remain; larger mock-ups would not fit here.
        layout->addWidget(pictures(row, false), 1);
        layout->addWidget(pin(row));
        return row;
    }

    // A 1080 x 1920 window is scaled by 1080 / 1280 = 0.84375, so the page is still 1280 units
    // wide but about 2276 high. That leaves room to put the pictures below the other two groups
    // and to show them larger.
    QWidget *portrait(QWidget *place) const
    {
        auto *column = new QWidget(place);
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(40, 24, 40, 40);
        layout->setSpacing(32);
        auto *top = new QHBoxLayout;
        top->addWidget(buttons(column));
        top->addWidget(pin(column));
        layout->addLayout(top);
        layout->addWidget(pictures(column, true), 1);
        return column;
    }
};

// Makes four pictures per look, two languages by two windows, and checks sizes and positions in
// each. The picture is saved before the geometry checks, so a failed one leaves an image to look
// at.
TEST(KioskControlsScreenshots, EveryControlInEveryLookInBothLanguagesAndOrientations)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    // Declared ahead of the gallery and the pages, so the image files still exist while any photo
    // is loading.
    QTemporaryDir folder;
    Gallery gallery{.shot = writeShot(folder.filePath(QStringLiteral("shot.jpg"))),
                    .framePath = writeFrame(folder.filePath(QStringLiteral("frame.png")))};
    for (const KioskTheme &look : KioskTheme::builtIn()) {
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            // Must come before the page is built, because buttons() translates its labels at the
            // moment it creates them.
            l10n::Language::instance().set(language);
            for (const QSize window : {QSize(1280, 800), QSize(1080, 1920)}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(look.id, code).arg(window.width()).toStdString());
                // A new page for each combination, so nothing carries over from the look or
                // language before. The builders below capture the gallery by reference, which
                // outlives every page.
                ControlPage page(look, window);
                auto *column = new QVBoxLayout(page.page);
                column->setContentsMargins(16, 0, 16, 0);
                column->setSpacing(0);
                column->addWidget(new KioskHeader(KioskHeaderState{kioskStepStage(KioskStep::style), 272s}));
                auto *layout = new KioskLayout([&](QWidget *place) { return gallery.landscape(place); },
                                               [&](QWidget *place) { return gallery.portrait(place); });
                column->addWidget(layout, 1);
                // Lets pending layout work finish before the checks, since the wait below would
                // also count a page without any pictures as settled.
                drainEvents();
                EXPECT_EQ(layout->portrait(), window.height() > window.width());

                // Every picture has loaded before the shot is taken.
                const auto settled = [&] {
                    for (KioskPhoto *photo : page.page->findChildren<KioskPhoto *>())
                        if (photo->loading())
                            return false;
                    for (SlotFrameMock *mock : page.page->findChildren<SlotFrameMock *>())
                        if (!mock->imageSettled())
                            return false;
                    return true;
                };
                ASSERT_TRUE(processEventsUntil(settled, 20000));
                drainEvents(20);
                const QImage image = page.canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
                // The grabbed image is in device pixels, so this also fails on a display scaled by
                // a factor other than 1.
                ASSERT_EQ(image.size(), window);
                // For a look with the id "mirelo" this gives, for example,
                // "kiosk-controls-mirelo-vi-1080x1920.png"; a later run overwrites it.
                const QString file = QStringLiteral("kiosk-controls-%1-%2-%3x%4.png")
                                         .arg(look.id, code)
                                         .arg(window.width())
                                         .arg(window.height());
                EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();

                // Nothing is squeezed below what it needs.
                for (KioskButton *button : page.page->findChildren<KioskButton *>())
                    EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
                // Nothing sticks out of the page.
                for (QWidget *control : page.page->findChildren<QWidget *>()) {
                    if (!qobject_cast<KioskButton *>(control) && !qobject_cast<PinKey *>(control) &&
                        !qobject_cast<KioskSidePanel *>(control) && !qobject_cast<SlotFrameMock *>(control))
                        continue;
                    // Mapped to the page, the rectangle is in design units, so the same check
                    // holds at either scale. The whole control must lie inside, not just its
                    // corner.
                    const QRect placed(control->mapTo(page.page, QPoint(0, 0)), control->size());
                    EXPECT_TRUE(page.page->rect().contains(placed)) << control->objectName().toStdString();
                }
                // The same width that pin() asks for: the layouts must not squeeze the panel in
                // either orientation.
                for (KioskSidePanel *panel : page.page->findChildren<KioskSidePanel *>())
                    EXPECT_EQ(panel->width(), 500);
                for (KioskStepLabel *step : page.page->findChildren<KioskStepLabel *>())
                    EXPECT_GE(step->width(), step->sizeHint().width()) << step->text().toStdString();
            }
        }
    }
    // The language is shared by the whole process, and the loops end on Vietnamese, which would
    // otherwise carry over into tests that run later.
    l10n::Language::instance().resetForTesting();
}

} // namespace
