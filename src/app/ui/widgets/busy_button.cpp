/*
 * Keeps a button's enabled state, icon and progress ring in step with two flags, busy and allowed.
 * Both setters work the enabled state out from the two flags together, so they may be called in
 * either order. The ring is a child widget laid by hand over the spot where the icon is drawn, so
 * its place is worked out again when the size or the font changes.
 */
#include "ui/widgets/busy_button.h"

#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QFontMetrics>

namespace lumivare::ui {

namespace {

constexpr int kIconSize = 18;
constexpr int kIconTextGap = 4; // Fusion's space between a button's icon and its text

} // namespace

BusyButton::BusyButton(Clock &clock, QWidget *parent)
    : QPushButton(parent), spinner_(new BusySpinner(clock, kIconSize, this))
{
    setIconSize(QSize(kIconSize, kIconSize));
    setCursor(Qt::PointingHandCursor);
    // A child is shown along with its parent unless it was hidden explicitly.
    spinner_->hide();
}

void BusyButton::setGlyph(char32_t codePoint)
{
    glyph_ = codePoint;
    updateIcon();
}

void BusyButton::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    setEnabled(allowed_ && !busy_);
    updateIcon();
    spinner_->setVisible(busy_);
    placeSpinner();
}

void BusyButton::setAllowed(bool allowed)
{
    allowed_ = allowed;
    setEnabled(allowed_ && !busy_);
}

void BusyButton::updateIcon()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    // Without a glyph or a theme there is no icon, busy or not.
    if (!glyph_ || !theme) {
        setIcon(QIcon());
        return;
    }
    const bool filled = property("variant").toString() == QLatin1String("filled");
    const QColor colour = filled ? theme->controls.filledButton.foreground : theme->colors.text;
    if (busy_) {
        // A clear icon keeps the text where it was; the ring turns in its place.
        QPixmap clear(kIconSize, kIconSize);
        clear.fill(Qt::transparent);
        setIcon(QIcon(clear));
        spinner_->setColor(theme->colors.textMuted);
        return;
    }
    setIcon(Glyph::icon(glyph_, kIconSize, colour, theme->colors.textMuted));
}

void BusyButton::placeSpinner()
{
    // Text 60 wide makes the content 18 + 4 + 60 = 82, so in a button 200 wide the ring starts at
    // 59.
    const int content = kIconSize + kIconTextGap + QFontMetrics(font()).horizontalAdvance(text());
    const int x = qMax(0, (width() - content) / 2);
    spinner_->move(x, (height() - kIconSize) / 2);
}

void BusyButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    placeSpinner();
}

void BusyButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    // The colours are baked into the icon's pixmaps, so a new theme needs a new icon.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        updateIcon();
    if (event->type() == QEvent::FontChange)
        placeSpinner();
}

} // namespace lumivare::ui
