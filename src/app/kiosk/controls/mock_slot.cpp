/*
 * Supplies the parts a print mock-up is built from: a control for each slot and a layer for the
 * print image. A slot's control comes from the caller's function or falls back to a numbered
 * placeholder, and is then adopted by the mock-up, which has to give it a geometry. The image
 * layer keeps no picture of its own but reads its owner's at paint time.
 */
#include "kiosk/controls/mock_slot.h"

#include "l10n/tr.h"

#include <QPainter>

namespace lumivare {

namespace {

constexpr qreal kTextSize = 13;

} // namespace

MockSlot::MockSlot(int n, QWidget *parent)
    : QLabel(l10n::tr(QStringLiteral("slot {n}"), {{QStringLiteral("n"), n}}), parent)
{
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgba(kFill));
    colours.setColor(QPalette::WindowText, QColor::fromRgba(kText));
    setPalette(colours);
    QFont small = font();
    small.setPixelSize(int(kTextSize));
    setFont(small);
    setMinimumSize(0, 0);
    // With no minimum and an ignored size hint, the text cannot keep the box from shrinking to a
    // small slot.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

QWidget *mockSlot(const MockPhotoAt &photoAt, int index, QWidget &mock)
{
    // An empty function is tested first, since calling one would throw. Index 0 without a control
    // shows "slot 1" but is still named "mock-slot-0".
    QWidget *control = photoAt ? photoAt(index) : nullptr;
    if (!control)
        control = new MockSlot(index + 1);
    control->setParent(&mock);
    control->setObjectName(QStringLiteral("mock-slot-%1").arg(index));
    // setParent hides a widget, so it has to be shown again even if it was visible before.
    control->show();
    return control;
}

// Keeps a reference, not a copy: the image must outlive the layer, and whoever assigns a new one
// must call update().
MockImageLayer::MockImageLayer(const QImage &image, QWidget *parent) : QWidget(parent), image_(image)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MockImageLayer::paintEvent(QPaintEvent *)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), image_);
}

} // namespace lumivare
