/*
 * Paints a push button by hand and runs the action held in its spec. setSpec stores the spec and
 * derives text, enabled state, cursor and ring from it, and painting then reads those back. The
 * arrow is painted, but the ring is a child widget, so placeRing repeats the layout sums of
 * paintEvent and the two must be changed together.
 */
#include "kiosk/skins/mirelo_button.h"

#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/skins/mirelo_caps.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/glyph.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lumivare {

namespace {

constexpr qreal kLabelSize = 16;
constexpr int kLabelWeight = 600;
constexpr int kSide = 24;
constexpr int kMark = 20; // the arrow or the ring
constexpr int kMarkGap = 10;
constexpr char32_t kArrowGlyph = 0xE5C8;
constexpr qreal kDisabledShare = 0.65;
constexpr qreal kMutedShare = 0.75;

// Falls back to the light colours when no theme is found from the widget, so painting has a
// palette either way.
ui::StudioColors coloursAt(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::light();
}

// Mixes two colours into one opaque colour; their own alpha is ignored. With a share of 0.65, a
// channel of 0.2 over 1.0 gives 0.13 + 0.35 = 0.48.
QColor over(const QColor &top, qreal share, const QColor &below)
{
    return QColor::fromRgbF(top.redF() * share + below.redF() * (1 - share),
                            top.greenF() * share + below.greenF() * (1 - share),
                            top.blueF() * share + below.blueF() * (1 - share));
}

} // namespace

MireloButton::MireloButton(MireloButtonSpec spec, QWidget *parent, Clock &clock) : QAbstractButton(parent)
{
    // The ring must exist before setSpec runs, which shows, colours and places it.
    ring_ = new ui::BusySpinner(clock, kMark, this);
    ring_->hide();
    // The spec is read at click time, so a later setSpec changes the action without a new
    // connection.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (spec_.action)
            spec_.action();
    });
    setSpec(std::move(spec));
}

void MireloButton::setSpec(MireloButtonSpec spec)
{
    spec_ = std::move(spec);
    setText(spec_.label.toUpper());
    setAccessibleName(text());
    // A missing action is what disables the button here; busy alone leaves it clickable.
    setEnabled(bool(spec_.action));
    setCursor(spec_.action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    ring_->setVisible(spec_.busy);
    // The ring sits on the accent while the button acts, else on the pale disabled fill.
    ring_->setColor(spec_.action ? coloursAt(this).onAccent : coloursAt(this).textMuted);
    updateGeometry();
    placeRing();
    update();
}

qreal MireloButton::markWidth() const
{
    // Arrow and ring share one slot, so both flags together still take 20 + 10 = 30.
    return spec_.busy || spec_.arrow ? kMark + kMarkGap : 0;
}

QSize MireloButton::sizeHint() const
{
    const QFontMetricsF metrics(mireloCaps(this, kLabelSize, kLabelWeight).font());
    // Rounded up so that the label fits unelided: 100.3 wide with an arrow gives 48 + 100.3 + 30 =
    // 178.3, so 179.
    const int width = int(std::ceil(2 * kSide + metrics.horizontalAdvance(text()) + markWidth()));
    return {width, kMinHeight + kShadowDrop};
}

QSize MireloButton::minimumSizeHint() const
{
    // Leaves no room for the label, which paintEvent shortens to fit.
    return {2 * kSide + int(markWidth()), kMinHeight + kShadowDrop};
}

QRectF MireloButton::face() const
{
    // The pen is centred on the outline, so half a border is taken off every side to keep the
    // stroke inside. At 60 high the box runs from 0.75 to 55.25, the stroke reaches 56 and the
    // last 4 stay for the shadow.
    return QRectF(rect()).adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2 - kShadowDrop);
}

void MireloButton::resizeEvent(QResizeEvent *)
{
    placeRing();
}

void MireloButton::placeRing()
{
    const QRectF box = face();
    const QFontMetricsF metrics(mireloCaps(this, kLabelSize, kLabelWeight).font());
    const qreal label = std::min(metrics.horizontalAdvance(text()), box.width() - 2 * kSide - markWidth());
    // Label, gap and mark are centred as one group; this is the group's right end less the mark's
    // own width.
    const qreal left = box.center().x() + (label + markWidth()) / 2 - kMark;
    ring_->setGeometry(int(left), int(box.center().y() - kMark / 2.0), kMark, kMark);
}

void MireloButton::paintEvent(QPaintEvent *)
{
    const ui::StudioColors colours = coloursAt(this);
    const KioskSkin skin = KioskSkinContext::skin(this);
    const bool enabled = isEnabled();
    const QRectF box = face();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (enabled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(skin.buttonShadow.value_or(skin.inkOr(colours.text)));
        painter.drawRoundedRect(box.translated(0, kShadowDrop), kRadius, kRadius);
    }
    const QColor fill = enabled ? colours.accent : over(colours.line, kDisabledShare, colours.surface);
    painter.setPen(QPen(enabled ? colours.accent : fill, kBorder));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, kRadius, kRadius);

    QColor ink = enabled ? colours.onAccent : colours.textMuted;
    if (!enabled)
        ink.setAlphaF(kMutedShare);
    const QFont font = mireloCaps(this, kLabelSize, kLabelWeight, ink).font();
    const QFontMetricsF metrics(font);
    const qreal room = box.width() - 2 * kSide - markWidth();
    // The room is kept from going below zero for a button narrower than its padding and mark.
    const QString label = metrics.elidedText(text(), Qt::ElideRight, std::max<qreal>(0, room));
    const qreal labelWidth = metrics.horizontalAdvance(label);
    const qreal left = box.center().x() - (labelWidth + markWidth()) / 2;
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(left, box.top(), labelWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    if (spec_.arrow && !spec_.busy) {
        const QRectF arrow(left + labelWidth + kMarkGap, box.center().y() - kMark / 2.0, kMark, kMark);
        // Mirrors the arrow about its own centre. The transform is not undone, so anything painted
        // after the arrow would be mirrored too.
        if (layoutDirection() == Qt::RightToLeft) {
            painter.translate(arrow.center());
            painter.scale(-1, 1);
            painter.translate(-arrow.center());
        }
        ui::Glyph::paint(painter, arrow, kArrowGlyph, ink);
    }
}

} // namespace lumivare
