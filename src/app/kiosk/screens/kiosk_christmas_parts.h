#pragma once

#include "base/clock.h"

#include <QAbstractButton>
#include <QColor>
#include <QDateTime>
#include <QPainterPath>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace lumivare {

class SkinText;

namespace ui {
class BusySpinner;
}

// The clip of the time ribbon: a box whose lower edge has a V notch rising to 86 % of the height
// at the middle, the cut end of a hanging ribbon.
QPainterPath hangingRibbon(QSizeF size);

// A fully rounded label of the Christmas shooting layout in pine at 80 %: the 16 cream glyph, or
// without one an 8 dot, then the text in capitals. A tap target only when it has an action.
class ChristmasLabelPill : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr QRgb kDefaultDot = 0xFFE5484D;

    explicit ChristmasLabelPill(std::function<void()> onTap = {}, QWidget *parent = nullptr);

    // text: translated; written in capitals.
    void setContent(const QString &text, std::optional<char32_t> glyph, QColor dot = QColor::fromRgba(kDefaultDot));
    std::optional<char32_t> glyph() const { return glyph_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<char32_t> glyph_;
    QColor dot_ = QColor::fromRgba(kDefaultDot);
};

// The red time ribbon hanging from the top edge: "REMAINING" over the time left.
class ChristmasTimeRibbon : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 150;

    explicit ChristmasTimeRibbon(QWidget *parent = nullptr);

    void setTimeLeft(Milliseconds left);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SkinText *title_;
    SkinText *time_;
};

// The round shutter inside the wreath: cream while live, parchment otherwise, the fill easing
// between them over 200 ms on the clock; the close glyph during a countdown, a pine spinner while
// busy, else the filled camera, pine when live and sand when not.
class ChristmasShutter : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qint64 kFadeMs = 200;

    ChristmasShutter(Clock &clock, QWidget *parent = nullptr);
    ~ChristmasShutter() override;

    void setState(bool live, bool counting, bool busy);
    bool live() const { return live_; }
    QColor fill() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Clock &clock_;
    bool live_ = false;
    bool counting_ = false;
    bool busy_ = false;
    QColor from_;
    QDateTime fadeStart_;
    std::unique_ptr<Timer> frames_;
    ui::BusySpinner *spinner_;
};

// "END SESSION" in cream capitals, underlined by a cream line at 50 % three points below.
class ChristmasEndLink : public QAbstractButton {
    Q_OBJECT
public:
    explicit ChristmasEndLink(QWidget *parent = nullptr);

    void refreshText();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The cream frame of the live area (radius 30), its content inset by 10 and clipped to radius 20.
class ChristmasLiveFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBorder = 10;

    explicit ChristmasLiveFrame(QWidget *parent = nullptr);

    QWidget *inside() const { return inside_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *inside_;
};

} // namespace lumivare
