/*
 * Shows one photo large on a polaroid over a dark layer and calls the given callback when the
 * layer or the button is tapped. Each resize places the button first, then fits the polaroid into
 * the room left above it. The layer never hides or deletes itself: closing is entirely up to the
 * callback.
 */
#include "kiosk/skins/christmas_zoom.h"

#include "kiosk/skins/polaroid.h"
#include "kiosk/skins/xmas_colors.h"
#include "kiosk/skins/xmas_text.h"
#include "l10n/tr.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace lumivare {

namespace {

constexpr QSize kButton{260, 62};
constexpr int kButtonBottom = 30;
constexpr QMargins kRoom{40, 70, 40, 20}; // around the polaroid, above the button
// One and a half degrees anticlockwise or clockwise by the polaroid's own convention, converted to
// radians.
constexpr qreal kAngle = -1.5 * 3.14159265358979323846 / 180;

class CloseButton : public QAbstractButton {
public:
    CloseButton(QWidget *parent) : QAbstractButton(parent)
    {
        // Translated once, when the button is made; a change of language while the view is open
        // doesn't reach it.
        setText(l10n::tr(QStringLiteral("Close")).toUpper());
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(xmas::cream);
        painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
        const ui::TextStyle style = Xmas::caps(14);
        painter.setFont(style.font());
        painter.setPen(style.color);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

ChristmasZoom::ChristmasZoom(QWidget *photo, const QString &caption, std::function<void()> close, QWidget *parent)
    : QWidget(parent), close_(std::move(close))
{
    setObjectName(QStringLiteral("kiosk-zoom"));
    polaroid_ = new Polaroid(photo, {.caption = caption, .width = kCardWidth, .angle = kAngle, .tape = true}, this);
    polaroid_->setObjectName(QStringLiteral("kiosk-zoom-card"));
    // Without the filter, a press that the polaroid doesn't accept would travel up to this widget
    // and close the view.
    polaroid_->installEventFilter(this);
    auto *button = new CloseButton(this);
    button->setObjectName(QStringLiteral("kiosk-zoom-close"));
    connect(button, &QAbstractButton::clicked, this, [this] {
        if (close_)
            close_();
    });
    button_ = button;
}

void ChristmasZoom::resizeEvent(QResizeEvent *)
{
    button_->setGeometry((width() - kButton.width()) / 2, height() - kButtonBottom - kButton.height(), kButton.width(),
                         kButton.height());
    // The card's own width shrinks (never grows) so the whole polaroid fits the room.
    const QRect room = QRect(0, 0, width(), button_->y()).marginsRemoved(kRoom);
    // Back to full width before measuring. Otherwise the hint would still reflect the last shrink,
    // and the card could not grow again with the window.
    polaroid_->setCardWidth(kCardWidth);
    const QSize full = polaroid_->sizeHint();
    // The tighter direction decides. If the full hint were 600 by 700 in a room of 500 by 350, the
    // scale would be 0.5 and the card 280 wide.
    const qreal scale = std::min({1.0, room.width() / qreal(full.width()), room.height() / qreal(full.height())});
    polaroid_->setCardWidth(kCardWidth * scale);
    // Asked again, since the hint follows the new card width.
    const QSize wanted = polaroid_->sizeHint();
    polaroid_->setGeometry(
        QRect(QPoint(0, 0), wanted).translated(room.center() - QRect(QPoint(0, 0), wanted).center()));
}

bool ChristmasZoom::eventFilter(QObject *watched, QEvent *event)
{
    // A tap on the card is not a tap on the layer.
    if (watched == polaroid_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        return true;
    return QWidget::eventFilter(watched, event);
}

void ChristmasZoom::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), xmas::withAlpha(xmas::layerGreen, kLayerOpacity));
}

void ChristmasZoom::mousePressEvent(QMouseEvent *event)
{
    // Accepted so that the press doesn't go on to the widget under the layer.
    event->accept();
    if (close_)
        close_();
}

} // namespace lumivare
