#pragma once

#include "kiosk/skins/xmas_ornaments.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

namespace lumivare {

// Pieces the Christmas welcome and QR screens share.

// A block that takes the press on itself, so that a long press on any of its texts reaches it.
class XmasPressBlock : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// A painted ornament turned by the angle (radians) about its centre, in a box with room for the
// turn. Qt Widgets cannot turn a child, so the ornament is drawn here, turned.
class TurnedOrnament : public QWidget {
    Q_OBJECT
public:
    TurnedOrnament(XmasOrnament *ornament, QSizeF shown, qreal angle, QWidget *parent = nullptr);
    // Where the unturned ornament's top left lies in this widget.
    QPointF ornamentAt() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    XmasOrnament *ornament_;
    QSizeF shown_;
    qreal angle_;
};

// A filled rounded box with a border.
class XmasBox : public QWidget {
    Q_OBJECT
public:
    XmasBox(QColor fill, QColor border, qreal borderWidth, qreal radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor fill_;
    QColor border_;
    qreal borderWidth_;
    qreal radius_;
};

// The studio name joined with " · SELFBOOTH", upper-cased.
QString xmasStudioLine(const QWidget *place);

} // namespace lumivare
