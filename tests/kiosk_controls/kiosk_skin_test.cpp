// What a look changes on the kiosk screens: its themes, the display and wordmark styles, the card
// box and backdrop that every kiosk card and page paints, the kiosk text styles, the studio name
// and brand texts, and the fonts that ship with the program.
#include "kiosk/controls/kiosk_decoration.h"
#include "kiosk/controls/kiosk_fonts.h"
#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/kiosk_studio.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/looks/kiosk_theme.h"
#include "l10n/language.h"
#include "ui/theme/apply_theme.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QWidget>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::ui;

namespace {

// Checks what a look's skin turns into: text styles, card and backdrop painting, widget themes,
// wording and fonts. Looks are fetched by id, results are compared by value, and the card and the
// backdrop are also painted into an image whose pixels are read back. Skin and studio name are
// looked up from a widget through its parents, so those tests build small widget trees and apply
// themes at chosen levels. The language is process-wide state, and the test that switches it
// resets it at the end.
const KioskTheme &look(const char *id)
{
    return KioskTheme::current(QString::fromLatin1(id), std::nullopt);
}

using Axes = QList<std::pair<QString, qreal>>;

TEST(KioskSkin, DisplayStyleTakesTheDisplayFontWeightAxesAndSpacingBySize)
{
    struct Case {
        const char *look;
        qreal size; // 0: a style without a size of its own
        Axes axes;
        qreal letterSpacing;
    };
    // The opsz axis follows the size but stays between 9 and 144: 200 gives 144 and 4 gives 9.
    // Letter spacing is -0.025 of the size itself, so 200 gives -5 and 4 gives -0.1. A style
    // without a size is reckoned as 14, hence -0.35, though its own size stays 0. The axes are
    // compared in order.
    const Case cases[] = {
        {"mirelo", 200, {{"wght", 900}, {"opsz", 144}, {"SOFT", 100}, {"WONK", 1}}, -5},
        {"mirelo", 0, {{"wght", 900}, {"opsz", 14}, {"SOFT", 100}, {"WONK", 1}}, -0.35},
        {"mirelo", 4, {{"wght", 900}, {"opsz", 9}, {"SOFT", 100}, {"WONK", 1}}, -0.1},
        {"christmas", 60, {{"wght", 900}, {"opsz", 60}}, -1.5},
    };
    // Family, weight and letter spacing differ from what the display font sets, so a value that
    // was not replaced shows; height and colour must come through untouched.
    const TextStyle base{.family = QStringLiteral("Body"),
                         .size = 0,
                         .weight = 500,
                         .letterSpacing = 2,
                         .height = 1.2,
                         .color = QColor(0xFF102030)};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.look) + " " + std::to_string(c.size));
        TextStyle style = base;
        style.size = c.size;
        const TextStyle shown = display(look(c.look).skin, style);
        EXPECT_EQ(shown.family, "MireloSerif");
        EXPECT_EQ(shown.weight, 900);
        EXPECT_EQ(shown.variations, c.axes);
        EXPECT_DOUBLE_EQ(shown.letterSpacing, c.letterSpacing);
        // Everything else of the style stays.
        EXPECT_EQ(shown.size, c.size);
        EXPECT_EQ(shown.height, base.height);
        EXPECT_EQ(shown.color, base.color);
    }
    TextStyle sized = base;
    sized.size = 200;
    EXPECT_EQ(display(look("classic").skin, sized), sized) << "no display font: unchanged";
    // A default skin has no display font either and so behaves like the classic look.
    EXPECT_EQ(display(KioskSkin{}, sized), sized);

    // The wordmark: the script at 400 where the look has one, else the display style.
    const TextStyle script = wordmarkStyle(look("christmas").skin, sized);
    EXPECT_EQ(script.family, "KioskScript");
    EXPECT_EQ(script.weight, 400);
    // The display font's axes are not handed on to the script.
    EXPECT_TRUE(script.variations.isEmpty());
    EXPECT_EQ(wordmarkStyle(look("mirelo").skin, sized), display(look("mirelo").skin, sized));
    EXPECT_EQ(wordmarkStyle(look("classic").skin, sized), sized);
}

TEST(KioskSkin, CardBoxesFlatAndFramed)
{
    const StudioColors light = StudioColors::light();
    const QColor cocoa(0xFF3D2118);

    const CardDecoration classic = cardDecoration(look("classic").skin, light);
    // A flat card has the palette's surface and a radius of 4, with neither border nor shadow.
    EXPECT_EQ(classic, (CardDecoration{light.surface, 4, std::nullopt, std::nullopt}));

    const CardDecoration framed = cardDecoration(look("mirelo").skin, light);
    // The framed card takes its fill from the skin and draws border and shadow in the same ink,
    // the border 2 wide and the shadow moved by (5, 5).
    EXPECT_EQ(framed, (CardDecoration{QColor(0xFFFFF9FA), 22, CardDecoration::Border{cocoa, 2},
                                      CardDecoration::Shadow{cocoa, QPointF(5, 5)}}));
    // A fill and a radius passed by the caller win over the skin's own fill and its 22.
    const CardDecoration given = cardDecoration(look("mirelo").skin, light, QColor(Qt::yellow), 8);
    EXPECT_EQ(given.fill, QColor(Qt::yellow));
    EXPECT_EQ(given.radius, 8);

    // A framed skin without ink draws in the palette's text colour.
    KioskSkin inkless = look("mirelo").skin;
    inkless.ink.reset();
    // Without a card fill of its own, the skin falls back to the palette's surface.
    inkless.cardFill.reset();
    const CardDecoration plain = cardDecoration(inkless, light);
    EXPECT_EQ(plain.fill, light.surface);
    // Border and shadow can be dereferenced because the skin is still framed; losing the ink
    // changes their colour, not their presence.
    EXPECT_EQ(plain.border->color, light.text);
    EXPECT_EQ(plain.shadow->color, light.text);
    EXPECT_EQ(cardDecoration(look("christmas").skin, light).radius, 22);
    // Rounded corners do not depend on a frame: this look has the radius of 22 but no border.
    EXPECT_FALSE(cardDecoration(look("christmas").skin, light).border);

    // Painted: the hard shadow lies unblurred beyond the bottom right, the border inside the box.
    QImage image(200, 140, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own scope so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        // The box covers x 20 to 170 and y 20 to 120, so the shadow covers 25 to 175 and 25 to
        // 125. That puts y = 123 and x = 173 in the shadow's strips and y = 127 just past it.
        framed.paint(painter, QRectF(20, 20, 150, 100));
    }
    EXPECT_EQ(QColor(image.pixel(95, 20)), cocoa) << "border along the top edge";
    EXPECT_EQ(QColor(image.pixel(95, 70)), QColor(0xFFFFF9FA)) << "fill";
    EXPECT_EQ(QColor(image.pixel(95, 123)), cocoa) << "shadow under the bottom edge";
    EXPECT_EQ(QColor(image.pixel(173, 70)), cocoa) << "shadow right of the card";
    EXPECT_EQ(QColor(image.pixel(95, 127)), QColor(Qt::white)) << "the shadow ends at its offset";
    EXPECT_EQ(QColor(image.pixel(10, 70)), QColor(Qt::white)) << "no shadow on the left";
    // Room is needed on the right and at the bottom alone, as the shadow does not reach the other
    // two sides.
    EXPECT_EQ(framed.shadowRoom(), QMarginsF(0, 0, 5, 5));
}

TEST(KioskSkin, BackdropGlowsFromUpperLeftOfCentre)
{
    EXPECT_FALSE(backdropDecoration(look("classic").skin));
    EXPECT_FALSE(backdropDecoration(look("christmas").skin));
    const std::optional<Backdrop> pink = backdropDecoration(look("mirelo").skin);
    ASSERT_TRUE(pink);
    EXPECT_EQ(*pink, (Backdrop{QColor(0xFFF0C3CB), QColor(0xFFDFA4B0)}));

    const QRadialGradient gradient = pink->gradient(QRectF(0, 0, 1000, 500));
    // In this 1000 x 500 box the centre lies at 0.4 of the width and 0.325 of the height, up and
    // left of the middle.
    EXPECT_EQ(gradient.center(), QPointF(400, 162.5));
    EXPECT_EQ(gradient.radius(), 625);

    KioskSkin noGlow;
    noGlow.backdrop = QColor(Qt::darkCyan);
    // Without a glow colour the backdrop colour stands in for it, which makes the painting one
    // flat colour.
    EXPECT_EQ(backdropDecoration(noGlow)->glow, QColor(Qt::darkCyan));

    QImage image(1000, 500, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        pink->paint(painter, image.rect());
    }
    // The sum of the differences in red, green and blue, enough to tell which of two pixels is
    // closer to a colour.
    auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    // The sampled pixel sits beside the gradient's centre rather than exactly on it, so a small
    // difference is allowed.
    EXPECT_LE(distance(image.pixel(400, 162), pink->glow), 3);
    // The lower right corner is about 688 from the centre, beyond the radius of 625, and has the
    // full rim colour. The upper left is about 432 away, some 0.69 of the way out, and keeps part
    // of the glow.
    EXPECT_GT(distance(image.pixel(999, 499), pink->glow), distance(image.pixel(0, 0), pink->glow))
        << "the far corner lies nearer the rim";
}

TEST(KioskLookThemes, ScreensAndShootingThemesOfEachLook)
{
    struct Case {
        const char *look;
        std::optional<StudioColors> colors; // none: the default light set
        QString font;
        qreal radius;
        Brightness shooting;
    };
    const KioskTheme &mirelo = look("mirelo");
    // The last column is the brightness of the shooting theme; the screens theme is light for all
    // three looks.
    const Case cases[] = {
        {"classic", std::nullopt, QString(), 4, Brightness::dark},
        {"mirelo", studioColorsOf(*mirelo.colors), QStringLiteral("MireloSans"), 16, Brightness::light},
        {"christmas", studioColorsOf(*look("christmas").colors), QStringLiteral("MireloSans"), 99, Brightness::light},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.look);
        const KioskLookTheme screen = screens(look(c.look));
        EXPECT_EQ(screen.theme.brightness, Brightness::light);
        EXPECT_TRUE(screen.theme.kiosk);
        EXPECT_EQ(screen.theme.colors, c.colors.value_or(StudioColors::light()));
        EXPECT_EQ(screen.theme.fontFamily, c.font);
        EXPECT_EQ(screen.theme.radius, c.radius);
        EXPECT_EQ(screen.skin, look(c.look).skin);

        const KioskLookTheme shot = shooting(look(c.look));
        EXPECT_EQ(shot.theme.brightness, c.shooting);
        EXPECT_EQ(shot.skin, look(c.look).skin);
        // A dark shooting theme takes the default dark palette and a radius of 4 but keeps the
        // look's font. A light one equals the screens theme in colours, radius and font.
        if (c.shooting == Brightness::dark) {
            EXPECT_EQ(shot.theme.colors, StudioColors::dark());
            EXPECT_EQ(shot.theme.radius, 4);
            EXPECT_EQ(shot.theme.fontFamily, c.font);
        } else {
            EXPECT_EQ(shot.theme.colors, screen.theme.colors);
            EXPECT_EQ(shot.theme.radius, screen.theme.radius);
            EXPECT_EQ(shot.theme.fontFamily, screen.theme.fontFamily);
        }
    }
    // The palette's roles land where the studio theme reads them.
    const StudioColors colors = studioColorsOf(*mirelo.colors);
    // These roles have other names in the look's palette or are derived from it, so a mix-up in
    // studioColorsOf() would show here as a wrong colour.
    EXPECT_EQ(colors.textMuted, QColor(0xFF6B4A40));
    EXPECT_EQ(colors.accentSoft, QColor(0xFFF9EBEE));
    EXPECT_EQ(colors.inverse, QColor(0xFF3D2118));
    EXPECT_EQ(colors.onInverse, QColor(0xFFFFF9FA));
    EXPECT_EQ(colors.ok, QColor(0xFF3F8A58));
    EXPECT_EQ(colors.warn, QColor(0xFF9A4E12));
    EXPECT_EQ(colors.danger, QColor(0xFFB8322A));
}

TEST(KioskLookThemes, TheSkinInForceIsTheNearestOneAndAPlainThemeHasTheDefault)
{
    QWidget page;
    applyKioskTheme(page, screens(look("mirelo")));
    auto *card = new QWidget(&page);
    auto *inner = new QWidget(card);
    // Neither card nor inner has a theme of its own yet, so the search climbs two levels to the
    // page.
    EXPECT_EQ(KioskSkinContext::skin(inner).family, KioskScreens::mirelo);

    auto *shootingScreen = new QWidget(&page);
    applyKioskTheme(*shootingScreen, shooting(look("christmas")));
    // The shooting screen's own skin is nearer than the page's and wins. The widget made here
    // belongs to its parent, which deletes it.
    EXPECT_EQ(KioskSkinContext::skin(new QWidget(shootingScreen)).family, KioskScreens::christmas);

    // A theme without a skin below the look's stops the search: its screens draw with the default.
    applyTheme(*card, buildTheme(Brightness::dark, true));
    // The page above still carries its skin, yet inner gets the default, because the plain theme
    // on card lies in between.
    EXPECT_EQ(KioskSkinContext::skin(inner), KioskSkin{});
    QWidget outside;
    // With no themed widget above it, a widget gets the default skin rather than an error.
    EXPECT_EQ(KioskSkinContext::skin(&outside), KioskSkin{});

    // Applied again, the look changes in place.
    applyKioskTheme(page, screens(look("classic")));
    // The classic look's skin equals a default one, so this also shows that nothing of the earlier
    // skin is left.
    EXPECT_EQ(KioskSkinContext::skin(&page), KioskSkin{});
    // Applying a look again must not leave a second skin object on the page. The search is limited
    // to direct children because the shooting screen below has a skin of its own.
    EXPECT_EQ(page.findChildren<QObject *>(QStringLiteral("kiosk-skin"), Qt::FindDirectChildrenOnly).size(), 1);
}

TEST(KioskType, StylesOfTheTableInTheLooksFonts)
{
    struct Row {
        const char *name;
        // The style functions take a widget, since font and colours come from the theme in force
        // there.
        TextStyle (*style)(const QWidget *);
        qreal size;
        int weight; // under the classic look
        qreal height;
        qreal letterSpacing;
        bool muted;
        bool display;
    };
    QWidget probe;
    applyKioskTheme(probe, screens(look("classic")));
    // Read once under the classic look. Rows without a value of their own borrow weight, height or
    // spacing from it, and the same numbers are expected under the second look.
    const TextStyle body = ui::StudioTheme::of(&probe).text.bodyMedium;
    const Row rows[] = {
        {"display", KioskType::display, 60, 700, 1.05, body.letterSpacing, false, true},
        {"title", KioskType::title, 38, 700, 1.15, body.letterSpacing, false, true},
        {"body", KioskType::body, 20, body.weight, 1.4, body.letterSpacing, true, false},
        {"bodyStrong", KioskType::bodyStrong, 18, 600, 1.4, body.letterSpacing, false, false},
        {"small", KioskType::small, 16, body.weight, 1.35, body.letterSpacing, true, false},
        {"label", KioskType::label, 15, 500, body.height, 1.4, true, false},
    };
    for (const char *id : {"classic", "mirelo"}) {
        // The same probe is themed again, so the styles must follow the theme in force at the time
        // of the call.
        applyKioskTheme(probe, screens(look(id)));
        const StudioColors &colors = ui::StudioTheme::colors(&probe);
        const bool serif = look(id).skin.displayFont.has_value();
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(id) + " " + row.name);
            const TextStyle style = row.style(&probe);
            EXPECT_EQ(style.size, row.size);
            EXPECT_EQ(style.height, row.height);
            EXPECT_EQ(style.color, row.muted ? colors.textMuted : colors.text);
            // A display font changes the display and title rows alone; the other rows keep the
            // theme's family under both looks.
            if (row.display && serif) {
                EXPECT_EQ(style.family, "MireloSerif");
                EXPECT_EQ(style.weight, 900);
                // For the sizes 60 and 38 this gives -1.5 and -0.95.
                EXPECT_DOUBLE_EQ(style.letterSpacing, -0.025 * row.size);
                // The second axis equals the size itself, as 60 and 38 lie within the limits of 9
                // and 144. QList::value() returns a default pair if the axis is absent, so the
                // check fails instead of crashing.
                EXPECT_EQ(style.variations.value(1), std::pair(QStringLiteral("opsz"), row.size));
            } else {
                EXPECT_EQ(style.family, ui::StudioTheme::of(&probe).fontFamily);
                EXPECT_EQ(style.weight, row.weight);
                EXPECT_DOUBLE_EQ(style.letterSpacing, row.letterSpacing);
            }
        }
    }
}

TEST(KioskStudio, StudioNameBrandTextsAndWordmarks)
{
    l10n::Language::instance().set(l10n::AppLanguage::en);
    struct Case {
        const char *look;
        std::optional<QString> studio; // none: no KioskStudio above the screen
        QString name;
        QString wordmark;
    };
    // The studio name is trimmed, and a blank or absent one gives the program's name. The wordmark
    // is the look's own text where it has one and the studio name otherwise.
    const Case cases[] = {
        {"classic", QStringLiteral("  Hoa Studio \n"), "Hoa Studio", "Hoa Studio"},
        {"classic", QStringLiteral("   "), "Lumivare", "Lumivare"},
        {"classic", std::nullopt, "Lumivare", "Lumivare"},
        {"christmas", QString(), "Lumivare", "Merry Christmas"},
        {"mirelo", QStringLiteral("Hoa Studio"), "Hoa Studio", "Mirelo:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.look) + " " + c.studio.value_or("(none)").toStdString());
        QWidget root;
        applyKioskTheme(root, screens(look(c.look)));
        // The studio is placed on the root, above the screen that asks for it.
        if (c.studio)
            KioskStudio::place(root, KioskStudio{*c.studio});
        // A plain widget lies between root and screen, so the lookups have to climb past a parent
        // that carries nothing. The root deletes both.
        auto *screen = new QWidget(new QWidget(&root));
        EXPECT_EQ(KioskStudio::of(screen), c.name);
        EXPECT_EQ(wordmarkOf(screen), c.wordmark);
        EXPECT_EQ(brandText(screen, QStringLiteral("Welcome to {studio}!")), "Welcome to " + c.name + "!");
    }

    // The whole text is translated before the name goes in; the studio name itself never is.
    QWidget root;
    applyKioskTheme(root, screens(look("christmas")));
    // With a studio name that is also an ordinary word, a translation applied after the name went
    // in would change the name too.
    KioskStudio::place(root, KioskStudio{QStringLiteral("Christmas")});
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    EXPECT_EQ(wordmarkOf(&root), "Giáng Sinh An Lành");
    applyKioskTheme(root, screens(look("classic")));
    // The classic look has no wordmark text of its own, so the studio name appears, unchanged
    // although the language is now Vietnamese.
    EXPECT_EQ(wordmarkOf(&root), "Christmas");
    // Undoes the language switch for whatever runs later in this process.
    l10n::Language::instance().resetForTesting();
}

TEST(KioskFonts, TheLooksFamiliesAreCompiledInAndCoverTheirTexts)
{
    // The families must be registered before a QFont with one of these names is resolved, or Qt
    // would match another font.
    KioskFonts::ensureRegistered();
    struct Case {
        QString name;
        int weight;
        QString family;     // of the Debian font behind the name
        QString mustRender; // every character drawn by that font itself
    };
    // The names used by the looks are not the fonts' own family names; familyBehind() gives the
    // real one, which Qt must also arrive at.
    const Case cases[] = {
        {KioskFonts::serif, 900, "Vollkorn", QStringLiteral("Giáng Sinh An Lành, Tự chụp, lấy ảnh liền tay ệặữ")},
        {KioskFonts::sans, 400, "Inter", QStringLiteral("NHẬP MÃ CỦA BẠN ĐỂ BẮT ĐẦU ơưđ")},
        {KioskFonts::sans, 600, "Inter", QStringLiteral("Cảm ơn")},
        {KioskFonts::script, 400, "Dancing Script", QStringLiteral("Merry Christmas Giáng Sinh An Lành")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + std::to_string(c.weight));
        EXPECT_EQ(KioskFonts::familyBehind(c.name), c.family);
        QFont font(c.name);
        font.setWeight(QFont::Weight(c.weight));
        // QFontInfo describes the font Qt really matched, not the one requested, so a silent
        // substitute would show here.
        EXPECT_EQ(QFontInfo(font).family(), c.family);
        // The same holds for the weight: 600 must be matched as 600 and not rounded to a
        // neighbouring weight.
        EXPECT_EQ(QFontInfo(font).weight(), c.weight);
        // A QRawFont stands for one physical font without fallbacks, so a letter that Qt would
        // borrow from another font counts as missing.
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid());
        // Stepping by QChar looks at single UTF-16 units, which works because the letters listed
        // need no surrogate pairs.
        for (const QChar ch : c.mustRender)
            EXPECT_TRUE(ch.isSpace() || ch == u',' || raw.supportsCharacter(ch)) << QString(ch).toStdString();
    }
}

} // namespace
