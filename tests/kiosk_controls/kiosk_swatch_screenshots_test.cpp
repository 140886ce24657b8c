// One swatch page per kiosk look, through the design canvas at 1280 x 800 and 1920 x 1080, in
// English and Vietnamese: the palette, the kiosk text styles in the look's fonts with the look's
// own texts, a card and the page backdrop. Written as PNG files under the build folder's
// "screenshots" for a person to look at.
#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/controls/kiosk_decoration.h"
#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/kiosk_studio.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/looks/kiosk_theme.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "support/event_loop.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// A card of the look, as every kiosk card paints itself.
class SwatchCard : public QWidget {
public:
    // With neither argument the card is a plain one in the look's own fill and radius; the palette
    // passes both to turn it into a colour chip.
    explicit SwatchCard(std::optional<QColor> fill = std::nullopt, std::optional<qreal> radius = std::nullopt)
        : fill_(fill), radius_(radius)
    {
    }

    // Worked out anew on each call from the skin and colours in force where the widget sits, so
    // the painting and the pixel check in the test start from the same values.
    CardDecoration decoration() const
    {
        return cardDecoration(KioskSkinContext::skin(this), ui::StudioTheme::colors(this), fill_, radius_);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const CardDecoration card = decoration();
        // A widget can't paint outside its own rectangle, so the box gives up the room the shadow
        // needs and the shadow stays inside the widget.
        const QRectF box = QRectF(rect()).marginsRemoved(card.shadowRoom());
        card.paint(painter, box);
        if (fill_ && !card.border) {
            // A colour chip as light as the page still shows where it lies.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(ui::StudioTheme::colors(this).line, 1));
            // The inset of half a pixel puts the middle of the 1 wide pen on the middle of a pixel
            // row, which keeps the outline sharp and inside the box.
            painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), card.radius, card.radius);
        }
    }

private:
    std::optional<QColor> fill_;
    std::optional<qreal> radius_;
};

// The page: its colour with the skin's backdrop over it.
class SwatchPage : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The plain colour covers the whole page first, so a look without a backdrop still leaves
        // a defined colour in the corner that the test reads.
        painter.fillRect(rect(), ui::StudioTheme::of(this).pageBackground);
        if (const std::optional<Backdrop> backdrop = backdropDecoration(KioskSkinContext::skin(this)))
            backdrop->paint(painter, rect());
    }
};

// The label is returned without a parent; the caller must put it in a layout, which hands it to
// the widget. Wrapping lets a long translation grow downwards instead of widening its column.
QLabel *styled(const QString &text, const TextStyle &style)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    applyTextStyle(*label, style);
    return label;
}

// Built once the page sits in the canvas, so that every style is read from its place.
void fillPage(QWidget &page, const KioskTheme &look)
{
    const KioskSkin skin = KioskSkinContext::skin(&page);
    auto *row = new QHBoxLayout(&page);
    row->setContentsMargins(48, 40, 48, 40);
    row->setSpacing(40);

    auto *types = new SwatchCard;
    types->setObjectName(QStringLiteral("swatch-types"));
    auto *column = new QVBoxLayout(types);
    column->setContentsMargins(36, 28, 36 + 5, 28 + 5);
    column->setSpacing(10);
    // Gives the look's own text when it is set, else the fallback. Only presence counts: a text
    // that is set but empty is still used. Calls nest into a chain, so the small sample shows the
    // footer, else the thanks, else the studio's name.
    const auto brand = [&](const std::optional<QString> &text, const QString &otherwise) {
        return text ? brandText(&page, *text) : otherwise;
    };
    // Styles and texts are read from the page once, here. A skin with neither tagline nor caption,
    // for example, shows the look's name in capitals in the last sample.
    const std::pair<TextStyle, QString> samples[] = {
        {wordmarkStyle(skin, KioskType::display(&page)), wordmarkOf(&page)},
        {KioskType::title(&page), look.name()},
        {KioskType::body(&page), l10n::tr(look.description)},
        {KioskType::bodyStrong(&page), l10n::tr("Shoot it yourself,\ntake your photos home.")},
        {KioskType::small(&page), brand(skin.footer, brand(skin.thanks, KioskStudio::of(&page)))},
        {KioskType::label(&page), brand(skin.tagline, brand(skin.caption, look.name().toUpper()))},
    };
    for (const auto &[style, text] : samples)
        column->addWidget(styled(text, style));
    column->addStretch();
    // The stretch factors 3 here and 2 for the side column share the width 3:2, as far as the
    // contents allow.
    row->addWidget(types, 3);

    auto *side = new QVBoxLayout;
    side->setSpacing(24);
    auto *palette = new QGridLayout;
    palette->setSpacing(8);
    const StudioColors &c = ui::StudioTheme::colors(&page);
    const std::pair<const char *, QColor> roles[] = {
        {"background", c.background},
        {"surface", c.surface},
        {"panel", c.panel},
        {"line", c.line},
        {"text", c.text},
        {"textMuted", c.textMuted},
        {"accent", c.accent},
        {"onAccent", c.onAccent},
        {"accentSoft", c.accentSoft},
        {"inverse", c.inverse},
        {"onInverse", c.onInverse},
        {"ok", c.ok},
        {"warn", c.warn},
        {"danger", c.danger},
    };
    int i = 0;
    for (const auto &[role, colour] : roles) {
        auto *chip = new SwatchCard(colour, 10);
        chip->setFixedSize(132, 56);
        auto *name = new QLabel(QString::fromLatin1(role), chip);
        // The style is read from the page and not from the chip, because the chip has no parent
        // until the side column joins the page's layout.
        applyTextStyle(*name, KioskType::label(&page));
        // The palette is taken after the style was applied, so that only the text colour departs
        // from what the style left there.
        QPalette p = name->palette();
        // Lightness runs from 0 to 255 and is the mean of the strongest and weakest channel. White
        // (255) gets black text; pure red, at about 127, stays under the limit and gets white.
        p.setColor(QPalette::WindowText, colour.lightness() > 140 ? QColor(Qt::black) : QColor(Qt::white));
        name->setPalette(p);
        // The chip has no layout, so its name is placed by hand: 17 above, 22 high and 17 below
        // make up the chip's height of 56.
        name->setGeometry(10, 17, 115, 22);
        // Fills three to a row: index 4, "text", goes to row 1, column 1, and the last index, 13,
        // to row 4, column 1.
        palette->addWidget(chip, i / 3, i % 3);
        ++i;
    }
    side->addLayout(palette);
    auto *card = new SwatchCard;
    // The test finds the card by this name for its pixel check, so the two strings must stay the
    // same.
    card->setObjectName(QStringLiteral("swatch-card"));
    card->setFixedHeight(120);
    auto *cardText = new QVBoxLayout(card);
    cardText->setContentsMargins(24, 16, 24 + 5, 16 + 5);
    cardText->addWidget(styled(look.name(), KioskType::title(&page)));
    side->addWidget(card);
    side->addStretch();
    // Only now do the chips and the card get the page as their parent, since the side layouts
    // belonged to no widget before. Their look is read when they paint, after this step.
    row->addLayout(side, 2);
}

TEST(KioskSwatchScreenshots, EveryLookInBothLanguagesAtTwoWindowSizes)
{
    ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
    for (const KioskTheme &look : KioskTheme::builtIn()) {
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            // Set before the page is built, because the labels take their translated texts once,
            // when they are made.
            l10n::Language::instance().set(language);
            for (const QSize window : {QSize(1280, 800), QSize(1920, 1080)}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(look.id, code).arg(window.width()).toStdString());
                KioskCanvas canvas;
                // Look and studio come before the page is filled: fillPage reads skin, text styles
                // and studio name a single time and would keep the earlier ones.
                canvas.setLook(screens(look));
                canvas.setStudio(KioskStudio{QStringLiteral("Hoa Studio")});
                auto *page = new SwatchPage;
                canvas.routes()->setRoot(page, {QStringLiteral("kiosk"), RouteKind::page});
                fillPage(*page, look);
                canvas.resize(window);
                canvas.show();
                // Lets the pending resize and layout work run, so that the label sizes checked
                // below are the final ones.
                drainEvents();

                const QImage image = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
                // The picture is in device pixels, so this holds at a scale factor of 1. The
                // checks below depend on it, as they use window positions directly as pixel
                // positions.
                ASSERT_EQ(image.size(), window);
                // Gives names such as kiosk-look-mirelo-vi-1280x800.png, one for each combination,
                // so no picture overwrites another of the same run.
                const QString file = QStringLiteral("kiosk-look-%1-%2-%3x%4.png")
                                         .arg(look.id, code)
                                         .arg(window.width())
                                         .arg(window.height());
                EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();

                // No text is cut off.
                for (QLabel *label : page->findChildren<QLabel *>())
                    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
                // A framed look's card shows its hard ink shadow below its bottom edge, a flat
                // card is filled to its edge; the page shows its backdrop where the look has one.
                auto *card = page->findChild<SwatchCard *>(QStringLiteral("swatch-card"));
                const CardDecoration box = card->decoration();
                // The point lies at half the card's width and 2 above the widget's bottom, where a
                // shadow shows if there is one. It is taken from the card to the canvas content
                // and then to the window, since the content is shown through a scene.
                const QPoint inContent = card->mapTo(canvas.content(), QPoint(card->width() / 2, card->height() - 2));
                const QPoint bottom = canvas.mapFromScene(QPointF(inContent));
                EXPECT_EQ(QColor(image.pixel(bottom)), box.shadow ? box.shadow->color : box.fill);
                // A backdrop has to change this very pixel: one that leaves the corner bare would
                // fail the check, even if it paints elsewhere.
                const QColor topLeft(image.pixel(1, 1));
                if (const auto backdrop = backdropDecoration(look.skin))
                    EXPECT_NE(topLeft, ui::StudioTheme::of(page).pageBackground);
                else
                    EXPECT_EQ(topLeft, ui::StudioTheme::of(page).pageBackground);
            }
        }
    }
    // The language is shared by the whole program and stands at Vietnamese after the loop, which
    // later tests would otherwise inherit.
    l10n::Language::instance().resetForTesting();
}

} // namespace
