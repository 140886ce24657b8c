/*
 * Lays out, paints and runs the two Christmas buttons. In XmasPill the spec drives everything:
 * setSpec stores it, derives the enabled state from the action and refreshes text, spinner and
 * layout. Painting, hit testing and spinner placement all start from face(), so they stay aligned.
 * XmasGhostPill is the simpler one, with a fixed label and action.
 */
#include "kiosk/skins/xmas_pill.h"

#include "kiosk/skins/snow_cap.h"
#include "kiosk/skins/xmas_colors.h"
#include "kiosk/skins/xmas_text.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/glyph.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lumivare {

namespace {

constexpr qreal kLabelSize = 15;
constexpr int kSpinner = 18;
constexpr int kIcon = 19;
constexpr int kMarkGap = 10;
constexpr qreal kOutline = 1.5;
const SnowCapShape kPillCap{.radius = 30, .seed = 4, .drip = 10, .thickness = 7};
const QColor kDisabledText{0xFF9A9A8E};

constexpr qreal kGhostSize = 14;
constexpr qreal kGhostOutline = 2;
constexpr int kGhostSide = 26;

} // namespace

XmasPill::XmasPill(XmasPillSpec spec, QWidget *parent, Clock &clock) : QAbstractButton(parent)
{
    // The spinner has to exist before setSpec runs, which uses it without a check.
    spinner_ = new ui::BusySpinner(clock, kSpinner, this);
    spinner_->setColor(xmas::cream);
    spinner_->hide();
    // The action is looked up at the time of the click, so a later setSpec replaces it without a
    // new connection.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (spec_.action)
            spec_.action();
    });
    setSpec(std::move(spec));
}

void XmasPill::setSpec(XmasPillSpec spec)
{
    // Stored first because the steps below read it. The text is set before placeSpinner, which
    // measures it.
    spec_ = std::move(spec);
    setText(spec_.label.toUpper());
    setAccessibleName(text());
    setEnabled(bool(spec_.action));
    setCursor(spec_.action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    spinner_->setVisible(spec_.busy);
    spinner_->setColor(spec_.action ? xmas::cream : kDisabledText);
    updateGeometry();
    placeSpinner();
    update();
}

int XmasPill::capRoom() const
{
    return spec_.snow ? int(kPillCap.thickness) : 0;
}

// The room after the label, gap included: 28 with the spinner, 29 with an icon, otherwise 0. Busy
// wins over the icon.
qreal XmasPill::markWidth() const
{
    if (spec_.busy)
        return kMarkGap + kSpinner;
    return spec_.icon ? kMarkGap + kIcon : 0;
}

QSize XmasPill::sizeHint() const
{
    const QFontMetricsF metrics(Xmas::caps(kLabelSize).font());
    const int width =
        int(std::ceil(2 * kSide + metrics.horizontalAdvance(text()) + markWidth() + 2 * SnowCapShape::kSide));
    // The default height of 56 becomes 56 + 4 + 7 = 67 with snow and 60 without.
    return {width, spec_.height + kShadowDrop + capRoom()};
}

QSize XmasPill::minimumSizeHint() const
{
    // Leaves the label out, since painting shortens it with an ellipsis when room is short.
    return {2 * kSide + int(markWidth()), spec_.height + kShadowDrop + capRoom()};
}

// The pill takes whatever height remains, so a widget taller than its hint gets a taller pill.
QRectF XmasPill::face() const
{
    return QRectF(rect()).adjusted(SnowCapShape::kSide, capRoom(), -SnowCapShape::kSide, -kShadowDrop);
}

bool XmasPill::hitButton(const QPoint &at) const
{
    // Taps on the cap's and the shadow's room count too; the strips left and right of the pill do
    // not.
    return face().adjusted(0, -capRoom(), 0, kShadowDrop).contains(at);
}

void XmasPill::resizeEvent(QResizeEvent *)
{
    placeSpinner();
}

void XmasPill::placeSpinner()
{
    const QRectF box = face();
    const QFontMetricsF metrics(Xmas::caps(kLabelSize).font());
    const qreal label = std::min(metrics.horizontalAdvance(text()), box.width() - 2 * kSide - markWidth());
    // Label and mark are centred as one group and the spinner ends it. In a box 300 wide with a
    // label of 100 the group is 128, so the spinner starts at 150 + 64 - 18 = 196, 10 after the
    // label. paintEvent centres the label the same way.
    const qreal left = box.center().x() + (label + markWidth()) / 2 - kSpinner;
    spinner_->setGeometry(int(left), int(box.center().y() - kSpinner / 2.0), kSpinner, kSpinner);
}

void XmasPill::paintEvent(QPaintEvent *)
{
    const bool enabled = isEnabled();
    const QRectF box = face();
    const qreal radius = box.height() / 2;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (enabled) {
        painter.setBrush(spec_.red ? xmas::darkRed : xmas::red);
        painter.drawRoundedRect(box.translated(0, kShadowDrop), radius, radius);
        painter.setBrush(spec_.red ? xmas::red : xmas::pine);
        painter.drawRoundedRect(box, radius, radius);
    } else {
        painter.setPen(QPen(xmas::beige, kOutline));
        painter.setBrush(xmas::pale);
        // Inset by half the pen's width so that the outline stays within the face.
        painter.drawRoundedRect(box.adjusted(kOutline / 2, kOutline / 2, -kOutline / 2, -kOutline / 2), radius, radius);
    }
    // The snow goes on before the label, so it cannot cover the text.
    if (enabled && spec_.snow)
        kPillCap.paintOver(painter, box);

    const QColor ink = enabled ? xmas::cream : kDisabledText;
    const QFont font = Xmas::caps(kLabelSize).font();
    const QFontMetricsF metrics(font);
    const qreal room = box.width() - 2 * kSide - markWidth();
    const QString label = metrics.elidedText(text(), Qt::ElideRight, std::max<qreal>(0, room));
    const qreal labelWidth = metrics.horizontalAdvance(label);
    const qreal left = box.center().x() - (labelWidth + markWidth()) / 2;
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(left, box.top(), labelWidth + 2, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    // While busy the spinner widget occupies this spot, so the icon is left out.
    if (spec_.icon && !spec_.busy) {
        const QRectF icon(left + labelWidth + kMarkGap, box.center().y() - kIcon / 2.0, kIcon, kIcon);
        ui::Glyph::paint(painter, icon, *spec_.icon, ink);
    }
}

XmasGhostPill::XmasGhostPill(const QString &label, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent), action_(std::move(action))
{
    setText(label.toUpper());
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    // An empty action makes the click do nothing; the pill stays enabled and looks the same.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_)
            action_();
    });
}

QSize XmasGhostPill::sizeHint() const
{
    const QFontMetricsF metrics(Xmas::caps(kGhostSize).font());
    return {int(std::ceil(2 * kGhostSide + metrics.horizontalAdvance(text()))), kMinHeight};
}

QSize XmasGhostPill::minimumSizeHint() const
{
    return {2 * kGhostSide, kMinHeight};
}

void XmasGhostPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box =
        QRectF(rect()).adjusted(kGhostOutline / 2, kGhostOutline / 2, -kGhostOutline / 2, -kGhostOutline / 2);
    painter.setPen(QPen(xmas::pine, kGhostOutline));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QFont font = Xmas::caps(kGhostSize).font();
    // The side room matches sizeHint, which rounds up, so the label fits whole at the hinted
    // width.
    const QString label = QFontMetricsF(font).elidedText(text(), Qt::ElideRight, std::max(0, width() - 2 * kGhostSide));
    painter.setFont(font);
    painter.setPen(xmas::pine);
    painter.drawText(box, Qt::AlignCenter, label);
}

} // namespace lumivare
