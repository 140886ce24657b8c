#include "ui/widgets/qr_view.h"

#include "ui/widgets/widgets_log.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lumivare::ui {

QrView::QrView(QString text, int size, QColor dark, QColor light, int quietZone, QWidget *parent)
    : QWidget(parent), text_(std::move(text)), size_(size), dark_(std::move(dark)), light_(std::move(light)),
      quietZone_(qMax(0, quietZone))
{
    setFixedSize(size_, size_);
    encode();
}

void QrView::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    encode();
    update();
}

void QrView::setColors(const QColor &dark, const QColor &light)
{
    if (dark == dark_ && light == light_)
        return;
    dark_ = dark;
    light_ = light;
    update();
}

void QrView::encode()
{
    code_.reset();
    if (text_.isEmpty())
        return;
    try {
        code_ = QrCode::encode(text_);
    } catch (const QrCodeError &error) {
        qCWarning(lcWidgets).noquote() << "QR code:" << error.message();
    }
}

void QrView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), light_);
    if (!code_)
        return;
    const int modules = code_->size() + 2 * quietZone_;
    // Whole-pixel modules keep the edges sharp for a camera; a square too small for them takes
    // fractional ones.
    const qreal whole = std::floor(qreal(size_) / modules);
    const qreal module = whole >= 1 ? whole : qreal(size_) / modules;
    qreal origin = (size_ - module * modules) / 2;
    if (whole >= 1)
        origin = std::floor(origin);
    origin += quietZone_ * module;
    // One path for all modules: drawn scaled (the kiosk canvas), modules painted one by one leave
    // light seams where their antialiased edges meet.
    QPainterPath dark;
    dark.setFillRule(Qt::WindingFill);
    for (int row = 0; row < code_->size(); ++row)
        for (int column = 0; column < code_->size(); ++column)
            if (code_->isDark(row, column))
                dark.addRect(QRectF(origin + column * module, origin + row * module, module, module));
    painter.fillPath(dark, dark_);
}

} // namespace lumivare::ui
