#pragma once

#include "kiosk/screens/kiosk_shooting_panel.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QAbstractButton;

namespace lumivare {

class KioskShutterButton;
class ShootingLive;
class ShootingStyleButton;
class ShootingTopBar;
class ShotStrip;
class ShotSwap;

// The body of the shooting screen in its portrait or classic landscape layout: the live area with
// the shutter and the style button, the session's shots as they arrive with their badges, and the
// shot the customer picked, seen big.
class SplitShooting : public ShootingPanel {
    Q_OBJECT
public:
    SplitShooting(Context context, bool landscape, QWidget *parent = nullptr);
    ~SplitShooting() override;

    void refresh(const ShootingSnapshot &snapshot) override;
    bool landscape() const { return landscape_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeLive();
    void elideLatest();
    void buildPortrait();
    void buildLandscape();
    void step(bool forward);
    void pick(const PhotoPtr &shot);
    void toNewest();
    void showIn(ShotSwap &swap, const PhotoPtr &shot, bool withPad);
    QAbstractButton *stepButton(char32_t glyph, const QString &key, QWidget *parent);

    Context context_;
    bool landscape_;
    const ShootingSnapshot *snapshot_ = nullptr;
    ShootingTopBar *topBar_ = nullptr;
    ShootingLive *live_ = nullptr;
    QWidget *liveBlock_ = nullptr;
    KioskShutterButton *shutter_ = nullptr;
    ShootingStyleButton *styleButton_ = nullptr;
    ShotStrip *strip_ = nullptr;
    ShotSwap *preview_ = nullptr;
    QLabel *hint_ = nullptr;
    QLabel *latest_ = nullptr;
    QLabel *position_ = nullptr;
    QAbstractButton *previous_ = nullptr;
    QAbstractButton *next_ = nullptr;
    ShotSwap *cells_[2] = {nullptr, nullptr};
    QWidget *side_ = nullptr;
};

} // namespace lumivare
