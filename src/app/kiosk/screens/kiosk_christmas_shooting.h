#pragma once

#include "kiosk/screens/kiosk_shooting_panel.h"

#include <QPointer>

class QLabel;

namespace lumivare {

class ChristmasBackdrop;
class ChristmasEndLink;
class ChristmasLabelPill;
class ChristmasLiveFrame;
class ChristmasPolaroidCard;
class ChristmasShutter;
class ChristmasTimeRibbon;
class ChristmasZoom;
class Garland;
class ShootingLive;
class SnowCapped;
class SkinText;

// The landscape body of the shooting screen for the Christmas look, on the pine backdrop: the
// snow-capped live frame with its pills, the red time ribbon, the shutter in its wreath, the end
// link, and the polaroid wall of the newest shots, which a tap enlarges.
class ChristmasShooting : public ShootingPanel {
    Q_OBJECT
public:
    static constexpr int kCards = 4;

    ChristmasShooting(Context context, QWidget *parent = nullptr);
    ~ChristmasShooting() override;

    void refresh(const ShootingSnapshot &snapshot) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLive();
    void buildShutter();
    void buildWall();
    void place();
    void placeLive();
    void zoom(const PhotoPtr &shot, const QString &title);
    void closeZoom();
    void refreshZoom();
    void again();

    Context context_;
    const ShootingSnapshot *snapshot_ = nullptr;
    ChristmasBackdrop *backdrop_ = nullptr;
    QWidget *layer_ = nullptr;
    ChristmasLiveFrame *frame_ = nullptr;
    SnowCapped *capped_ = nullptr;
    ShootingLive *live_ = nullptr;
    ChristmasLabelPill *livePill_ = nullptr;
    ChristmasLabelPill *gridPill_ = nullptr;
    ChristmasLabelPill *rotatePill_ = nullptr;
    ChristmasLabelPill *stylePill_ = nullptr;
    ChristmasLabelPill *takenPill_ = nullptr;
    ChristmasLabelPill *remotePill_ = nullptr;
    ChristmasTimeRibbon *ribbon_ = nullptr;
    QWidget *shutterColumn_ = nullptr;
    QWidget *wreath_ = nullptr;
    ChristmasShutter *shutter_ = nullptr;
    SkinText *shutterCaption_ = nullptr;
    ChristmasEndLink *end_ = nullptr;
    QWidget *wall_ = nullptr;
    SkinText *heading_ = nullptr;
    SkinText *zoomHint_ = nullptr;
    Garland *garland_ = nullptr;
    Garland *lowerGarland_ = nullptr;
    ChristmasPolaroidCard *cards_[kCards] = {nullptr, nullptr, nullptr, nullptr};
    QPointer<ChristmasZoom> zoom_;
    QString zoomShown_;
};

} // namespace lumivare
