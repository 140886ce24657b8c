#pragma once

#include "kiosk/screens/kiosk_shooting_panel.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace lumivare {

class FramedBox;
class FramedButton;
class MireloPill;
class ShotSwap;

// One preview card of the framed side panel: the title pill and the shot's clock, the shot (or
// "Waiting for a photo") in a tap target keyed "<key>-zoom", then the wordmark, the shot's badges
// and the skin's caption.
class FramedCell : public QWidget {
    Q_OBJECT
public:
    FramedCell(const QString &key, Clock &clock, ShotCaches caches, std::function<void(PhotoPtr, QString)> onZoom,
               QWidget *parent = nullptr);

    // title: English, translated here.
    void setShot(const PhotoPtr &shot, const QString &title, const ShootingSnapshot &snapshot);

private:
    Clock &clock_;
    ShotCaches caches_;
    std::function<void(PhotoPtr, QString)> onZoom_;
    QString titleKey_;
    PhotoPtr shot_;
    MireloPill *title_;
    QLabel *clockText_;
    FramedBox *area_;
    ShotSwap *swap_;
    QLabel *wordmark_;
    QWidget *badgeSlot_;
    QWidget *badges_ = nullptr;
    QLabel *caption_;
};

// The enlarged shot of the framed layout (key "kiosk-zoom") over the whole panel dimmed with the
// ink: its title, caption and clock, the shot contained, the wordmark and "CLOSE PREVIEW". A tap
// on the dim, "kiosk-zoom-x" or "kiosk-zoom-close" closes it.
class FramedZoom : public QWidget {
    Q_OBJECT
public:
    FramedZoom(ShotCaches caches, std::function<void()> onClose, QWidget *parent = nullptr);

    void setShot(const Photo &shot, const QString &title);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ShotCaches caches_;
    std::function<void()> onClose_;
    QString photoKey_;
    FramedBox *card_;
    MireloPill *title_;
    QLabel *caption_;
    FramedBox *photoBox_;
    QWidget *photo_ = nullptr;
    QLabel *wordmark_;
    FramedButton *close_;
};

// A label in the framed layout's capitals: the skin's body font, weight 700, spacing 0.12 x size.
QLabel *framedCapsLabel(QWidget *parent, qreal size, const QColor &colour, const QString &key = {});

// The skin's wordmark as a line of text at the size, in the wordmark style and the text colour.
QLabel *framedWordmarkText(QWidget *parent, qreal size);

} // namespace lumivare
