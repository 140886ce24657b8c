#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace lumivare {

class KioskController;
class KioskLayout;
class ThumbnailCache;

// The customer's shooting step: the camera's live picture with the countdown shutter, the
// session's shots, the style sheet and the end question. Keeps nothing of the session: refresh()
// reads the controller, the camera, the shutter and the settings again, and the screen calls it
// itself on every change of any of them and of the language.
class ShootingScreen : public QWidget {
    Q_OBJECT
public:
    ShootingScreen(KioskController &kiosk, ThumbnailCache &small, ThumbnailCache &large, QWidget *parent = nullptr);
    ~ShootingScreen() override;

    void refresh();

    // The camera can take a picture now (a canCapture not yet known counts as yes).
    bool cameraUsable() const;
    // A tap on the shutter does something: shoots, or cancels a running countdown.
    bool shutterLive() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Parts;
    QWidget *build(QWidget *place, bool landscape);
    QWidget *live(QWidget *place);
    QWidget *topBar(QWidget *place);
    void refreshOverlays();
    void placeOverlays();

    KioskController &kiosk_;
    ThumbnailCache &small_;
    ThumbnailCache &large_;
    KioskLayout *layout_;
    std::unique_ptr<Parts> parts_;
    QPointer<QWidget> styleSheet_;
    QPointer<QWidget> endQuestion_;
};

} // namespace lumivare
