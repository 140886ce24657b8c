#pragma once
// The pieces of the welcome screen that draw themselves: the language buttons, the sample
// prints, the logo that shrinks to its room and the PIN dots that shake.

#include "base/clock.h"

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace lumivare {

class KioskLogo;
class PinDots;

// A language button, 52 high with its label at 16 points: the language in force is filled in the
// accent and does nothing; the other is outlined on the surface colour.
class WelcomeLangButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 52;

    WelcomeLangButton(QString label, QWidget *parent = nullptr);

    void setCurrent(bool current);
    bool isCurrent() const { return current_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    bool current_ = false;
};

// A sample print: the image at `height` (its width following the image) in a 2-pixel border of
// the line colour, turned about its centre by `degrees` (clockwise when positive). Decoded off
// the UI thread; an image that cannot be loaded leaves an empty space 60 wide.
class WelcomeSample : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMissingWidth = 60;
    static constexpr int kBorder = 2;

    WelcomeSample(QString resource, qreal degrees, int height, QWidget *parent = nullptr);

    bool loaded() const { return settled_; }
    bool hasImage() const { return !image_.isNull(); }
    qreal degrees() const { return degrees_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Room around the print for its turned corners.
    int room() const;

    qreal degrees_;
    int height_;
    QImage image_;
    bool settled_ = false;
};

// The brand logo at 44, shrunk (never grown) to the width it is given.
class WelcomeLogo : public QWidget {
    Q_OBJECT
public:
    WelcomeLogo(std::function<void()> onLongPress, Clock &clock, QWidget *parent = nullptr);

    KioskLogo *logo() const { return logo_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    std::function<void()> onLongPress_;
    Clock &clock_;
    KioskLogo *logo_ = nullptr;
    qreal size_ = 0;
};

// The PIN dots centred in a full-width row, moved sideways by an offset.
class ShakingDots : public QWidget {
    Q_OBJECT
public:
    ShakingDots(int length, QWidget *parent = nullptr);

    PinDots *dots() const { return dots_; }
    void setOffset(qreal offset);
    qreal offset() const { return offset_; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    PinDots *dots_;
    qreal offset_ = 0;
};

} // namespace lumivare
