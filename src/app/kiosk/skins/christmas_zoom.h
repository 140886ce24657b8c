#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace lumivare {

class Polaroid;

// The big view of one shot in the Christmas look: a dark-green layer at 75 % that closes when
// tapped, the shot on a turned polaroid with tape and its caption, scaled down to fit above the
// "Close" button, which sits 30 above the bottom edge. Taps on the polaroid do nothing.
class ChristmasZoom : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kLayerOpacity = 0.75;
    static constexpr int kCardWidth = 560;

    ChristmasZoom(QWidget *photo, const QString &caption, std::function<void()> close, QWidget *parent = nullptr);

    Polaroid *polaroid() const { return polaroid_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> close_;
    Polaroid *polaroid_;
    QWidget *button_;
};

} // namespace lumivare
