/*
 * Dims the area it covers with the skin's ink and centres a framed card that asks whether to end
 * the session early. The constructor builds the card and ends with refreshTexts, so the question
 * has its wording from the start; call refreshTexts again after a change of language. A press on
 * the dim and the keep button run onKeep_, the other button runs onEnd. Each resize measures the
 * wrapped texts anew and places the card. Hiding the question is left to the callbacks.
 */
#include "kiosk/screens/kiosk_framed_end_question.h"

#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/kiosk_type.h"
#include "kiosk/screens/kiosk_framed_parts.h"
#include "kiosk/skins/mirelo_button.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace lumivare {

namespace {

constexpr int kEdge = 32;
constexpr int kApart = 14;
constexpr int kButtonsApart = 20;
constexpr int kTile = 64;
constexpr int kTileGlyph = 32;
constexpr qreal kTileBorder = 2.5;
constexpr char32_t kEndGlyph = 0xF8B6;
constexpr int kDimAlpha = 128; // 50 %

ui::StudioColors coloursAt(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::light();
}

// The skin's ink, or the theme's text colour when the skin sets none; used for the dim, the tile's
// border, its shadow and its glyph.
QColor inkAt(const QWidget *place)
{
    return KioskSkinContext::skin(place).inkOr(coloursAt(place).text);
}

// The 64 tile with the end glyph: panel fill, ink border, a hard ink shadow straight down.
class EndTile : public QWidget {
public:
    // Four pixels taller than wide, to make room for the shadow that is drawn 4 lower.
    explicit EndTile(QWidget *parent) : QWidget(parent) { setFixedSize(kTile, kTile + 4); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QColor ink = inkAt(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Inset by half the border, 1.25, so that the 2.5 wide stroke ends exactly at the tile's
        // edges, 0 and 64.
        const QRectF box(kTileBorder / 2, kTileBorder / 2, kTile - kTileBorder, kTile - kTileBorder);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        // The shadow is painted first; the panel-filled box then covers all but the strip that
        // shows below it.
        painter.drawRoundedRect(box.translated(0, 4), 16, 16);
        painter.setPen(QPen(ink, kTileBorder));
        painter.setBrush(coloursAt(this).panel);
        painter.drawRoundedRect(box, 16, 16);
        const qreal at = (kTile - kTileGlyph) / 2.0;
        ui::Glyph::paint(painter, QRectF(at, at, kTileGlyph, kTileGlyph), kEndGlyph, ink);
    }
};

} // namespace

KioskFramedEndQuestion::KioskFramedEndQuestion(std::function<void()> onKeep, std::function<void()> onEnd,
                                               QWidget *parent)
    : QWidget(parent), onKeep_(std::move(onKeep))
{
    setObjectName(QStringLiteral("kiosk-end-question"));
    const ui::StudioColors colours = coloursAt(parent);
    // Skin and colours are read at the parent once, for the label styles; the dim and the tile
    // look theirs up at each paint.
    const KioskSkin skin = KioskSkinContext::skin(parent);
    card_ = new FramedBox({.radius = 32, .shadow = QPointF(10, 10)}, this);
    card_->setObjectName(QStringLiteral("kiosk-end-confirm"));
    auto *column = new QVBoxLayout(card_->inside());
    column->setContentsMargins(36, 36, 36, 34);
    column->setSpacing(kApart);
    column->addWidget(new EndTile(card_->inside()), 0, Qt::AlignHCenter);
    title_ = new QLabel(card_->inside());
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    title_->setAlignment(Qt::AlignHCenter);
    ui::TextStyle title;
    title.size = 38;
    title.height = 1.15;
    title.color = colours.text;
    // A skin without a body font gives an empty family here.
    title.family = skin.bodyFont.value_or(QString());
    ui::applyTextStyle(*title_, display(skin, title));
    column->addWidget(title_);
    text_ = new QLabel(card_->inside());
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignHCenter);
    ui::TextStyle body;
    body.size = 17;
    body.height = 1.45;
    body.color = colours.textMuted;
    body.family = skin.bodyFont.value_or(QString());
    ui::applyTextStyle(*text_, body);
    column->addWidget(text_);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(kButtonsApart);
    keep_ = new FramedButton(
        {.filled = false,
         .minHeight = 64,
         .side = 16,
         .textSize = 15,
         .weight = 700,
         .letterSpacing = 1.2,
         .lifted = true},
        [this] { onKeep_(); }, card_->inside());
    keep_->setObjectName(QStringLiteral("kiosk-end-cancel"));
    end_ = new MireloButton({.action = std::move(onEnd)}, card_->inside());
    end_->setObjectName(QStringLiteral("kiosk-end-ok"));
    // With their own widths ignored and equal stretch, both buttons stay equally wide however long
    // their translated labels are.
    keep_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    end_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    buttons->addWidget(keep_, 1, Qt::AlignVCenter);
    buttons->addWidget(end_, 1, Qt::AlignVCenter);
    column->addLayout(buttons);
    // Must come last, since it writes to the labels and both buttons and measures the finished
    // layout.
    refreshTexts();
}

void KioskFramedEndQuestion::refreshTexts()
{
    title_->setText(l10n::tr(QStringLiteral("End the session early?")));
    text_->setText(l10n::tr(
        QStringLiteral("The session ends now and moves to the QR screen, where you get every photo you took.")));
    keep_->setLabel(l10n::tr(QStringLiteral("KEEP SHOOTING")));
    // The spec is copied and just its label replaced, so that the action moved in by the
    // constructor is kept.
    MireloButtonSpec end = end_->spec();
    end.label = l10n::tr(QStringLiteral("CONFIRM & GET QR"));
    end_->setSpec(std::move(end));
    // Texts in another language can wrap differently, so the card is fitted again without a real
    // resize; the handler does not read its event.
    resizeEvent(nullptr);
}

void KioskFramedEndQuestion::paintEvent(QPaintEvent *)
{
    QColor dim = inkAt(this);
    dim.setAlpha(kDimAlpha);
    QPainter painter(this);
    painter.fillRect(rect(), dim);
}

// Any press that arrives here means keep shooting.
void KioskFramedEndQuestion::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    onKeep_();
}

void KioskFramedEndQuestion::resizeEvent(QResizeEvent *)
{
    // The box's geometry includes the room for its shadow, so the content is narrower than the
    // card. The texts must be measured at that inner width, or their height would come out too
    // small.
    const QMargins room = card_->shadowRoom();
    // A widget 1280 wide gives min(600, 1216) = 600, one 500 wide gives 436; below 64 the width is
    // 0, not negative.
    const int width = std::min(kCardWidth, std::max(0, this->width() - 2 * kEdge));
    const int inner = std::max(0, width - room.left() - room.right());
    // The shadow's room is added back to the content's height, and the sum is capped so that the
    // card keeps kEdge free above and below.
    const int height = std::min(card_->inside()->layout()->heightForWidth(inner) + room.top() + room.bottom() + 4,
                                std::max(0, this->height() - 2 * kEdge));
    card_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

} // namespace lumivare
