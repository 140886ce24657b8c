#pragma once

#include "base/clock.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace lumivare {

class SnowFall;

// The two snow banks along the bottom of a Christmas screen, in cream at 12 % and 16 %.
class ChristmasDrift : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 90;

    explicit ChristmasDrift(QWidget *parent = nullptr);
    // The banks of a band of that size.
    static void paint(QPainter &painter, QSizeF size);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The pine-green backdrop of every Christmas screen: the radial gradient, the drift band when
// asked, the falling snow over the whole area and the content on top. The drift and the snow
// take no taps. A widget under the snow repaints with it, so the gradient and the drift are
// drawn once per size into a cached picture and only the snow is computed on each frame.
class ChristmasBackdrop : public QWidget {
    Q_OBJECT
public:
    ChristmasBackdrop(QWidget *content, bool drift, Clock &clock, QWidget *parent = nullptr);

    QWidget *content() const { return content_; }
    SnowFall *snow() const { return snow_; }
    // The gradient (and drift) of an area of that size.
    static void paintGround(QPainter &painter, QSizeF size, bool drift);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> content_;
    bool drift_;
    SnowFall *snow_;
    QPixmap ground_;
};

} // namespace lumivare
