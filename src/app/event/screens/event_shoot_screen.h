#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace lumivare {

class EventController;
class EventLiveArea;
class EventShootBar;
class EventShotRow;
class EventShotView;
class EventTap;
class KioskShutterButton;
class ThumbnailCache;

// The round button that opens the style sheet: a white ring over "Beauty".
class EventStyleButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kDisc = 76;

    explicit EventStyleButton(QWidget *parent = nullptr);

    void refreshTexts();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// What guests see while the event shoots: the top bar, the live view with the countdown (or the
// two-second review of a new shot, or a viewed shot), the latest shots, the style button and the
// shutter, with the style sheet over it all while it is open. Keeps nothing of its own: refresh()
// reads the controller and the services again, and the screen calls it on every change of the
// controller, the camera, the shutter, the tether settings, the uploader and the language.
class EventShootScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBottomHeight = 150;

    EventShootScreen(EventController &event, std::function<void()> staffAction, ThumbnailCache &small,
                     ThumbnailCache &large, QWidget *parent = nullptr);
    ~EventShootScreen() override;

    void refresh();

    // The camera is ready and can be fired.
    bool cameraUsable() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSheet();

    EventController &event_;
    ThumbnailCache &small_;
    ThumbnailCache &large_;
    EventShootBar *bar_;
    EventLiveArea *live_;
    EventTap *review_;
    EventShotView *view_;
    EventShotRow *row_;
    EventStyleButton *style_;
    KioskShutterButton *shutter_;
    QPointer<QWidget> styleSheet_;
};

} // namespace lumivare
