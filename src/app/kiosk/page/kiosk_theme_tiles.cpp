/*
 * Holds the pieces of the picker's list: the badge, the tile of one look and the closing card for
 * a custom design. Their owner pushes state in through refresh(), while colours and fonts come
 * from the studio theme found through the widget. The tile and the card restyle themselves on a
 * StyleChange; the badge has no such handler and is recoloured by whoever holds it. Tile and card
 * paint their own rounded background beneath their child widgets.
 */
#include "kiosk/page/kiosk_theme_tiles.h"

#include "cloud/browser.h"
#include "kiosk/page/kiosk_theme_shot.h"
#include "kiosk/page/page_log.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumivare {

namespace {

constexpr char32_t kCheckGlyph = 0xE86C; // a filled circle with a check
constexpr int kCheckSize = 16;
constexpr qreal kTileRadius = 8;
constexpr qreal kTextOnInk = 0.75;
constexpr int kBadgeHeight = 20;

// Scales the alpha the colour already has: at 0.75 an opaque colour ends at 0.75, a half
// transparent one at 0.375.
QColor faded(QColor color, qreal opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

} // namespace

LookBadge::LookBadge(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("theme-badge"));
    setAlignment(Qt::AlignCenter);
    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    setFont(font);
    // A fixed height, so that the pill's rounding (at most half of it) always applies.
    setFixedHeight(kBadgeHeight);
    // With both directions fixed, a layout gives the pill its text's width and does not stretch
    // it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The flag and text are set even when no theme is found yet; a later call with exclusive() then
// adds the colours.
void LookBadge::refresh(bool exclusive)
{
    exclusive_ = exclusive;
    setText(exclusive ? l10n::tr(QStringLiteral("Your studio only")) : l10n::tr(QStringLiteral("Shared")));
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    if (!theme)
        return;
    const ui::StudioColors &c = theme->colors;
    const QString look =
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 9px; padding: 0 8px; }")
            .arg((exclusive ? c.inverse : c.panel).name(), (exclusive ? c.onInverse : c.textMuted).name());
    // Setting a style sheet makes Qt restyle the widget, so an unchanged one is skipped. This
    // matters because refresh() runs on every update of the picker.
    if (styleSheet() != look)
        setStyleSheet(look);
}

// Keeps a reference to the look, which must outlive the tile. The shot stays on the welcome
// screen, whichever screen the picker previews. The name and the place line have no text until the
// first refresh().
ThemeTile::ThemeTile(const KioskTheme &look, std::function<void()> tapped, QWidget *parent)
    : QWidget(parent), look_(look), tapped_(std::move(tapped)),
      shot_(new KioskThemeShot(look, QStringLiteral("welcome"), 2, this)), name_(new QLabel(this)),
      check_(new QLabel(this)), badge_(new LookBadge(this)), where_(new QLabel(this))
{
    setObjectName(QStringLiteral("theme-") + look.id);
    setCursor(Qt::PointingHandCursor);
    check_->setObjectName(QStringLiteral("theme-in-use-check"));
    check_->setFixedSize(kCheckSize, kCheckSize);
    where_->setObjectName(QStringLiteral("theme-in-use"));
    where_->setWordWrap(true);
    name_->setWordWrap(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    column->addWidget(shot_);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    // The name takes the spare width, which pushes the check and badge to the right edge and lets
    // a long name wrap.
    row->addWidget(name_, 1);
    row->addWidget(check_, 0, Qt::AlignVCenter);
    row->addWidget(badge_, 0, Qt::AlignVCenter);
    column->addLayout(row);
    column->addWidget(where_);
    restyle();
}

void ThemeTile::refresh(const LookPlaces &places, bool exclusive, bool focused)
{
    focused_ = focused;
    name_->setText(look_.name());
    check_->setVisible(places.any());
    badge_->refresh(exclusive);
    where_->setVisible(places.any());
    // Joins the places with commas, so two words A and B read "In use: A, B". With no place in use
    // the line is hidden, and its text does not matter.
    where_->setText(
        l10n::tr(QStringLiteral("In use: {where}"), {{"where", places.words().join(QStringLiteral(", "))}}));
    // The frame is painted by the tile itself, so a change of focused_ needs a repaint of its own.
    update();
}

void ThemeTile::restyle()
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    if (!theme || restyling_)
        return;
    // Set while child styles change, so that a StyleChange arriving in between does not start a
    // second pass.
    restyling_ = true;
    ui::applyTextStyle(*name_, theme->text.titleSmall);
    ui::TextStyle small = theme->text.bodySmall;
    small.color = theme->colors.textMuted;
    ui::applyTextStyle(*where_, small);
    // The check is a pixmap with its colour drawn in, made for the screen's pixel ratio; it has to
    // be rendered again for a new theme.
    check_->setPixmap(ui::Glyph::pixmap(kCheckGlyph, kCheckSize, theme->colors.ok, devicePixelRatioF()));
    badge_->refresh(badge_->exclusive());
    restyling_ = false;
}

// Acts on the press, not the release, and for whichever mouse button. Accepting the event keeps it
// from going on to the parent widget.
void ThemeTile::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // Calling an empty std::function throws, hence the test.
    if (tapped_)
        tapped_();
}

void ThemeTile::paintEvent(QPaintEvent *)
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    if (!theme)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = focused_ ? 2 : 1;
    // A pen is centred on its path, so half its width would fall outside the widget and be cut
    // off. The inset is 1 for the focused width of 2, and 0.5 for the width of 1.
    const qreal inset = width / 2;
    painter.setPen(QPen(focused_ ? theme->colors.inverse : theme->colors.line, width));
    painter.setBrush(theme->colors.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kTileRadius, kTileRadius);
}

void ThemeTile::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

// Unlike a tile, the card needs nothing from its owner to be complete: it fills in its texts and
// styles here. The picker calls refresh() again so that the texts follow the language.
CustomLookCard::CustomLookCard(QWidget *parent)
    : QWidget(parent), title_(new QLabel(this)), text_(new QLabel(this)), contact_(new QPushButton(this))
{
    setObjectName(QStringLiteral("theme-custom"));
    title_->setWordWrap(true);
    text_->setWordWrap(true);
    contact_->setObjectName(QStringLiteral("theme-custom-contact"));
    contact_->setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    column->addWidget(title_);
    column->addWidget(text_);
    column->addWidget(contact_, 0, Qt::AlignLeft);
    connect(contact_, &QPushButton::clicked, this, [] {
        // The photographer goes on in the picker: a browser that does not open changes nothing here.
        try {
            // Only BrowserError is caught and logged. Qt does not support exceptions that leave a
            // slot, so this one has to be handled inside the lambda.
            openInBrowser(QStringLiteral(LUMIVARE_MAKER_CHAT_URL));
        } catch (const BrowserError &error) {
            qCInfo(lcKioskPage).noquote() << "the maker's chat did not open:" << error.message();
        }
    });
    refresh();
    restyle();
}

void CustomLookCard::refresh()
{
    title_->setText(l10n::tr(QStringLiteral("Custom design")));
    text_->setText(
        l10n::tr(QStringLiteral("A look in your studio’s colours, logo and layout, for your studio alone, on "
                                "the booths and the customer pages.")));
    contact_->setText(l10n::tr(QStringLiteral("Message on Zalo")));
}

// The card sits on the inverse colour, so its texts use onInverse, the body at three quarters
// opacity. The button swaps the pair to stand out from the card.
void CustomLookCard::restyle()
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    if (!theme || restyling_)
        return;
    restyling_ = true;
    const ui::StudioColors &c = theme->colors;
    ui::TextStyle title = theme->text.titleSmall;
    title.color = c.onInverse;
    ui::applyTextStyle(*title_, title);
    ui::TextStyle body = theme->text.bodySmall;
    body.color = faded(c.onInverse, kTextOnInk);
    ui::applyTextStyle(*text_, body);
    const QString look = QStringLiteral("QPushButton { background: %1; color: %2; border: none; }")
                             .arg(c.onInverse.name(), c.inverse.name());
    // Skips the costly restyling by Qt when the colours are the same as before.
    if (contact_->styleSheet() != look)
        contact_->setStyleSheet(look);
    restyling_ = false;
}

void CustomLookCard::paintEvent(QPaintEvent *)
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    if (!theme)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme->colors.inverse);
    // There is no pen, so the shape can fill the whole rectangle without the inset a tile needs.
    painter.drawRoundedRect(QRectF(rect()), kTileRadius, kTileRadius);
}

void CustomLookCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Other change events are left to QWidget; only a new style calls for fresh colours.
    if (event->type() == QEvent::StyleChange)
        restyle();
}

} // namespace lumivare
