// The studio theme: its colour roles, the kiosk variant's sizes and how it reaches Qt's widgets.
#include "base/errors.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::ui;

namespace {

// Reads the literal as 0xAARRGGBB. fromRgba keeps the alpha byte, which the QColor(QRgb)
// constructor ignores.
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// The second argument of buildTheme chooses the kiosk variant, off here, and no options are
// passed, so the built-in colours must come through. The literals pin single roles as well: a
// changed value in StudioColors::dark() would pass the first comparison, as both sides change
// together, but not these.
TEST(StudioTheme, DarkWithoutColoursUsesTheDarkSet)
{
    const StudioThemeData theme = buildTheme(Brightness::dark, false);
    EXPECT_EQ(theme.colors, StudioColors::dark());
    EXPECT_EQ(theme.pageBackground, argb(0xFF000000));
    EXPECT_EQ(theme.colors.text, argb(0xFFF5F5F5));
    EXPECT_EQ(theme.colors.accent, argb(0xFFF5F5F5));
    EXPECT_EQ(theme.colors.surface, argb(0xFF0B0B0B));
    EXPECT_EQ(theme.colors.danger, argb(0xFFFF6B61));

    // The colour scheme's roles come from the named colours.
    EXPECT_EQ(theme.scheme.primary, theme.colors.accent);
    // The dark set's accent is nearly white, so what is drawn on top of it has to be nearly black.
    EXPECT_EQ(theme.scheme.onPrimary, argb(0xFF111111));
    EXPECT_EQ(theme.scheme.primaryContainer, theme.colors.accentSoft);
    EXPECT_EQ(theme.scheme.onSurfaceVariant, theme.colors.textMuted);
    EXPECT_EQ(theme.scheme.surfaceContainerHighest, argb(0xFF1A1A1A));
    EXPECT_EQ(theme.scheme.error, theme.colors.danger);
    EXPECT_EQ(theme.text.bodySmall.color, argb(0xFF9B9B9B));

    // The same call with the other brightness gives a white page, which shows that the argument
    // decides and not a fixed default.
    EXPECT_EQ(buildTheme(Brightness::light, false).pageBackground, argb(0xFFFFFFFF));
}

// The radius option reaches the filled and outlined buttons and the text field. The dialog, popup
// menu, snack bar and segmented button keep their 4 even when 12 is asked for.
TEST(StudioTheme, KioskRadiusRoundsButtonsAndFieldsOnly)
{
    const StudioThemeData kiosk = buildTheme(Brightness::light, true, {.radius = 12});
    const ControlStyles &c = kiosk.controls;
    EXPECT_EQ(c.filledButton.radius, 12);
    EXPECT_EQ(c.outlinedButton.radius, 12);
    EXPECT_EQ(c.textField.radius, 12);
    EXPECT_EQ(c.dialog.radius, 4);
    EXPECT_EQ(c.popupMenu.radius, 4);
    EXPECT_EQ(c.snackBar.radius, 4);
    EXPECT_EQ(c.segmentedButton.radius, 4);
    // Without the option the studio's filled button has 4 as well, so the 12 above can only come
    // from the option.
    EXPECT_EQ(buildTheme(Brightness::light, false).controls.filledButton.radius, 4);
}

// One row of the size table: a label for failure messages, the value expected in each variant and
// a reader for it. The reader is a plain function pointer, so the lambdas in the table must not
// capture anything.
struct VariantCase {
    const char *what;
    qreal studio;
    qreal kiosk;
    qreal (*read)(const StudioThemeData &);
};

TEST(StudioTheme, KioskVariantHasLargerTouchSizes)
{
    // Not every value grows in the kiosk: the large title and the text button's height stay the
    // same, the list tile's corners go from 2 to 0 and its title weight from 500 to 400. Values
    // whose member may not be a qreal are converted in the reader, so that one table holds them
    // all.
    const VariantCase cases[] = {
        {"headline small", 22, 24, [](const StudioThemeData &t) { return t.text.headlineSmall.size; }},
        {"body medium", 13, 14, [](const StudioThemeData &t) { return t.text.bodyMedium.size; }},
        {"label small", 10, 10.5, [](const StudioThemeData &t) { return t.text.labelSmall.size; }},
        {"label small spacing", 1.2, 1.4, [](const StudioThemeData &t) { return t.text.labelSmall.letterSpacing; }},
        {"title large", 18, 18, [](const StudioThemeData &t) { return t.text.titleLarge.size; }},
        {"filled height", 36, 46, [](const StudioThemeData &t) { return qreal(t.controls.filledButton.minHeight); }},
        {"filled padding", 16, 24, [](const StudioThemeData &t) { return qreal(t.controls.filledButton.paddingH); }},
        {"outlined height", 36, 46,
         [](const StudioThemeData &t) { return qreal(t.controls.outlinedButton.minHeight); }},
        {"text button height", 36, 36, [](const StudioThemeData &t) { return qreal(t.controls.textButton.minHeight); }},
        {"button text", 13, 14, [](const StudioThemeData &t) { return t.controls.filledButton.text.size; }},
        {"slider thumb", 6, 7, [](const StudioThemeData &t) { return t.controls.slider.thumbRadius; }},
        {"list tile corners", 2, 0, [](const StudioThemeData &t) { return t.controls.listTile.radius; }},
        {"list tile title weight", 500, 400,
         [](const StudioThemeData &t) { return qreal(t.controls.listTile.title.weight); }},
        {"icon size", 20, 22, [](const StudioThemeData &t) { return qreal(t.controls.icon.size); }},
    };
    const StudioThemeData studio = buildTheme(Brightness::light, false);
    const StudioThemeData kiosk = buildTheme(Brightness::light, true);
    for (const VariantCase &c : cases) {
        // Both themes are read through the same function, so a row cannot compare two different
        // members by mistake. The label names the failing row, as the loop runs on after a
        // failure.
        EXPECT_DOUBLE_EQ(c.read(studio), c.studio) << c.what;
        EXPECT_DOUBLE_EQ(c.read(kiosk), c.kiosk) << c.what;
    }
    EXPECT_FALSE(studio.controls.bottomSheet.dragHandle);
    EXPECT_TRUE(kiosk.controls.bottomSheet.dragHandle);
}

// A skin's own colours reach the widgets below the place the theme was applied to.
TEST(StudioTheme, AppliedThemeReachesTheWidgetsBelow)
{
    // This has to come before the application gets its theme: afterwards the same widget finds
    // that one. With no theme in reach, find() answers null while colors() throws.
    QWidget orphan;
    EXPECT_EQ(StudioTheme::find(&orphan), nullptr);
    EXPECT_THROW(StudioTheme::colors(&orphan), StateError);

    // Only three roles differ from the light set, and the comparison with the whole skin further
    // down covers the untouched ones too.
    StudioColors skin = StudioColors::light();
    skin.accent = argb(0xFFB0142C);
    skin.onAccent = argb(0xFFFFF4E0);
    skin.background = argb(0xFFFAF3E8);
    const StudioThemeData theme = buildTheme(Brightness::light, true, {.colors = skin, .radius = 12});

    // Fusion is drawn by Qt itself, so the size and pixel checks do not depend on the desktop's
    // native style.
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The application gets the dark studio theme and the root a light kiosk one. They differ in
    // brightness, colours and sizes, so a lookup that ends at the wrong one is noticed.
    applyTheme(*qApp, buildTheme(Brightness::dark, false));
    QWidget root;
    root.resize(300, 200);
    auto *layout = new QVBoxLayout(&root);
    auto *button = new QPushButton(QStringLiteral("Start"));
    button->setObjectName("skin-start");
    button->setProperty("variant", "filled");
    layout->addWidget(button);
    layout->addStretch();
    applyTheme(root, theme);
    root.show();
    QCoreApplication::processEvents(); // palette changes reach existing widgets as posted events

    EXPECT_EQ(StudioTheme::colors(button), skin);
    EXPECT_EQ(StudioTheme::text(button).bodyMedium.size, 14);
    EXPECT_EQ(StudioTheme::of(&orphan).brightness, Brightness::dark); // the application's theme
    EXPECT_EQ(root.palette().color(QPalette::Window), skin.background);
    EXPECT_EQ(orphan.palette().color(QPalette::Window), argb(0xFF000000));

    auto *found = root.findChild<QPushButton *>("skin-start");
    ASSERT_NE(found, nullptr);
    // The kiosk's height for filled buttons, where the studio's would be 36, so the size comes
    // from the root's theme and not from the application's.
    EXPECT_EQ(found->sizeHint().height(), 46);
    EXPECT_NEAR(found->font().letterSpacing(), 0.2, 1.0 / 64); // Qt keeps 1/64 pixel steps
    EXPECT_EQ(found->font().weight(), QFont::Medium);
    const QImage pixels = root.grab().toImage();
    const QRect area = found->geometry();
    // Two pixels below the top edge, in the middle of the width, lies inside the fill but above
    // the caption, so the text cannot disturb the colour.
    EXPECT_EQ(pixels.pixelColor(area.center().x(), area.top() + 2).rgb(), skin.accent.rgb())
        << "filled with the accent";
    // With a radius of 12 the rectangle's corner pixel lies outside the arc, so the root's
    // background must show there.
    EXPECT_EQ(pixels.pixelColor(area.topLeft()).rgb(), skin.background.rgb()) << "rounded corners";

    // The style sheet and the palette belong to the one application that all tests of the program
    // share, so they must not stay behind for the next test.
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

// A screen that colours its labels from the theme whenever its style changes, as the studio's
// screens do.
class Themed : public QWidget {
public:
    // Styles the label at once, because a screen built after the theme was applied may see no
    // change event for it.
    Themed() : label_(new QLabel(QStringLiteral("Settings"), this)) { restyle(); }
    QLabel *label() const { return label_; }

protected:
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        // Either event can announce a new theme. restyle() passes on the label and not this
        // widget.
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
            restyle();
    }

private:
    void restyle()
    {
        // find() and not colors(), which throws where no theme is in reach: without a theme the
        // label simply keeps its look.
        if (const StudioThemeData *theme = StudioTheme::find(this)) {
            // A copy, since the theme is shared and const; only the colour is replaced, while size
            // and weight stay those of the small body text.
            TextStyle muted = theme->text.bodySmall;
            muted.color = theme->colors.textMuted;
            applyTextStyle(*label_, muted);
        }
    }

    QLabel *label_;
};

// Switching the application's theme must leave the label with the colour its screen chose from the
// new theme, neither the old theme's nor the default text colour.
TEST(StudioTheme, ASwitchedThemeLeavesTheScreensOwnColours)
{
    applyTheme(*qApp, buildTheme(Brightness::light, false));
    Themed screen;
    screen.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(screen.label()->palette().color(QPalette::WindowText), StudioColors::light().textMuted);
    // The screen starts light, so each of the three steps is a real change, and the last ones
    // return to a theme that was already in use.
    for (const Brightness brightness : {Brightness::dark, Brightness::light, Brightness::dark}) {
        applyTheme(*qApp, buildTheme(brightness, false));
        // The change events are posted, so the label has its new colour only after they are
        // delivered.
        QCoreApplication::processEvents();
        const StudioColors colors = brightness == Brightness::dark ? StudioColors::dark() : StudioColors::light();
        EXPECT_EQ(screen.label()->palette().color(QPalette::WindowText), colors.textMuted)
            << (brightness == Brightness::dark ? "dark" : "light");
    }
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

} // namespace
