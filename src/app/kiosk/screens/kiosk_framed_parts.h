#pragma once

#include "base/clock.h"
#include "kiosk/controls/kiosk_decoration.h"
#include "library/photo.h"

#include <QAbstractButton>
#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lumivare {

namespace ui {
class BusySpinner;
}

// The clock text of a shot: hours, minutes and seconds of its time, shown in local time.
QString shotClock(const Photo &shot);

// The skin's card box at a place, with an optional fill, radius and hard shadow offset of its own.
CardDecoration framedDecoration(const QWidget *place, std::optional<QColor> fill = std::nullopt,
                                std::optional<qreal> radius = std::nullopt,
                                std::optional<QPointF> shadow = std::nullopt);

// A box painted with a card decoration; what goes inside() is clipped to its corners, less the
// border.
class FramedBox : public QWidget {
    Q_OBJECT
public:
    struct Look {
        std::optional<QColor> fill{};
        std::optional<qreal> radius{};
        std::optional<QPointF> shadow{};
        bool decorated = true; // false: only the fill in the rounded shape, no border or shadow
        bool shadowed = true;  // false: the border without the shadow
    };

    explicit FramedBox(Look look, QWidget *parent = nullptr);

    // Where the content goes: a child covering the card inside its border.
    QWidget *inside() const { return inside_; }
    // The box of the card, without the shadow's room.
    QRectF cardBox() const;
    QMargins shadowRoom() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    CardDecoration decoration() const;

    Look look_;
    QWidget *inside_;
};

// The fully rounded buttons of the framed layouts: filled (accent, light label) or outlined
// (surface, text colour, 2 ink border), the label in capitals after an optional glyph, lifted
// by the skin's hard shadow when asked.
class FramedButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        bool filled = true;
        int minHeight = 46;
        int side = 20;
        qreal textSize = 12;
        int weight = 700;
        std::optional<qreal> letterSpacing{}; // none: 0.12 x the size
        std::optional<char32_t> glyph{};
        qreal glyphSize = 18;
        std::optional<qreal> radius{}; // none: fully rounded
        bool lifted = false;
    };

    FramedButton(Look look, std::function<void()> action, QWidget *parent = nullptr);

    void setLabel(const QString &translated); // written in capitals
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    QMargins liftRoom() const;

    Look look_;
    std::function<void()> action_;
};

// The framed shutter: a fully rounded button at least 250 x 76 with a 2.5 ink border, lifted; a
// 40 disc in the ink colour holds the camera, the close glyph during a countdown or a spinner while
// the shutter is busy, then "TAKE PHOTO" or "CANCEL".
class FramedShutter : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 250;
    static constexpr int kMinHeight = 76;

    FramedShutter(Clock &clock, QWidget *parent = nullptr);

    void setState(bool live, bool counting, bool busy);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF face() const;
    QRectF disc() const;

    bool counting_ = false;
    bool busy_ = false;
    ui::BusySpinner *spinner_;
};

// The session time chip: the timer glyph, "SESSION TIME" and the time left in an inverted pill,
// on a fully rounded surface chip with an ink border and shadow; drawn smaller when it does not
// fit its width.
class SessionTimeChip : public QWidget {
    Q_OBJECT
public:
    explicit SessionTimeChip(QWidget *parent = nullptr);

    void setTimeLeft(Milliseconds left);
    QString timeText() const { return time_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF natural() const;

    QString time_;
};

} // namespace lumivare
