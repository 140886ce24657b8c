#pragma once

#include "kiosk/screens/kiosk_shooting_panel.h"
#include "kiosk/skins/polaroid.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace lumivare {

// One card of the Christmas polaroid wall (keyed with its key): a tilted polaroid with its peg
// holding the shot, its title and the shot's hours and minutes, and the shot's badge; without a
// shot a parchment panel with a sand camera. The card is the tap target "<key>-zoom"; a tap on a
// card with a shot hands the shot and the English title on.
class ChristmasPolaroidCard : public QWidget {
    Q_OBJECT
public:
    struct Place {
        qreal width = 176;
        qreal degrees = 0;
    };

    ChristmasPolaroidCard(const QString &key, Place place, Clock &clock, ShotCaches caches,
                          std::function<void(PhotoPtr, QString)> onZoom, QWidget *parent = nullptr);

    // title: English, translated here.
    void setShot(const PhotoPtr &shot, const QString &title, const ShootingSnapshot &snapshot);
    PhotoPtr shot() const { return shot_; }
    Polaroid *polaroid() const { return polaroid_; }
    // Moves the card so that its card box, unturned, has its top left there.
    void placeCard(QPoint topLeft);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString key_;
    Place place_;
    Clock &clock_;
    ShotCaches caches_;
    std::function<void(PhotoPtr, QString)> onZoom_;
    PhotoPtr shot_;
    QString title_;
    QString built_; // what the polaroid shows: shot, edits and caption
    QPointer<Polaroid> polaroid_;
    QWidget *badgeSlot_ = nullptr;
};

} // namespace lumivare
