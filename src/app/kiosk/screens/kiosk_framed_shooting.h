#pragma once

#include "kiosk/screens/kiosk_shooting_panel.h"

#include <QList>

class QAbstractButton;
class QBoxLayout;
class QLabel;

namespace lumivare {

class FramedBox;
class FramedButton;
class FramedCell;
class FramedShutter;
class FramedZoom;
class MireloPill;
class SessionTimeChip;
class ShootingLive;

// The landscape body of the shooting screen for framed looks: a header card with the wordmark, the
// session time and "END SESSION EARLY"; the live card with its pills and the framed shutter; the
// side panel with the newest shots in two cards, which a tap enlarges.
class FramedShooting : public ShootingPanel {
    Q_OBJECT
public:
    FramedShooting(Context context, QWidget *parent = nullptr);
    ~FramedShooting() override;

    void refresh(const ShootingSnapshot &snapshot) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader(QBoxLayout &column);
    void buildLive();
    void buildSide();
    void placeLive();
    void step(bool forward);
    void pick(const PhotoPtr &shot);
    void zoom(const PhotoPtr &shot, const QString &title);
    void closeZoom();
    void refreshZoom();
    void again();
    void elide();

    Context context_;
    const ShootingSnapshot *snapshot_ = nullptr;
    SessionTimeChip *chip_ = nullptr;
    FramedButton *end_ = nullptr;
    FramedBox *liveCard_ = nullptr;
    ShootingLive *live_ = nullptr;
    QList<MireloPill *> topPills_;
    MireloPill *livePill_ = nullptr;
    MireloPill *gridPill_ = nullptr;
    MireloPill *stylePill_ = nullptr;
    MireloPill *rotatePill_ = nullptr;
    MireloPill *takenPill_ = nullptr;
    MireloPill *remotePill_ = nullptr;
    FramedShutter *shutter_ = nullptr;
    FramedBox *side_ = nullptr;
    QLabel *latest_ = nullptr;
    QLabel *zoomHint_ = nullptr;
    QAbstractButton *previous_ = nullptr;
    QAbstractButton *next_ = nullptr;
    QLabel *position_ = nullptr;
    FramedCell *cells_[2] = {nullptr, nullptr};
    FramedZoom *zoom_ = nullptr;
};

} // namespace lumivare
