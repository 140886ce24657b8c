#pragma once

#include "base/clock.h"
#include "ui/widgets/live_view_picture.h"

#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QLabel;

namespace lumivare {
class CameraService;
}

namespace lumivare::ui {

class BusySpinner;
class LiveViewBadge;
class ThirdsOverFrame;

// The camera's live picture, as every screen that has one shows it: the newest frame of the
// camera service fitted whole into the widget (centred, bands left empty), optionally mirrored,
// turned by quarter turns, with the thirds grid laid over the picture and a badge with the source
// and the frame rate. Until the first frame, a spinner and a waiting text, and nothing else.
//
// It listens to the camera while shown: from being shown to being hidden (or destroyed) every
// frame counts and shows, and frames and rate ticks outside that change nothing. It neither
// starts nor stops live view. Frames are decoded off the UI thread, one at a time; frames that
// arrive during a decode wait, and only the newest of them is decoded next. The previous picture
// stays on screen until the next one is decoded.
class LiveViewImage : public QWidget {
    Q_OBJECT
public:
    LiveViewImage(CameraService &camera, Clock &clock, bool mirror, bool grid, bool showBadge,
                  QWidget *parent = nullptr);
    ~LiveViewImage() override;

    bool mirror() const { return mirror_; }
    void setMirror(bool mirror);
    bool grid() const { return grid_; }
    // Switched off and on, the grid measures the picture's shape anew.
    void setGrid(bool grid);
    bool showBadge() const { return showBadge_; }
    int quarterTurns() const { return quarterTurns_; }
    // Clockwise quarter turns of the picture, taken modulo 4.
    void setQuarterTurns(int quarterTurns);

    // Frames of the last whole second, counted by a 1 s timer; 0 until its first tick.
    int framesPerSecond() const { return fps_; }
    // The rectangle the shown picture covers; empty while none is shown.
    QRect pictureRect() const;

    // Replaces the decoder (the benchmark and the tests time and hold it).
    void setDecoder(LiveViewDecoder decoder);

signals:
    // A newly decoded picture is on screen.
    void pictureShown();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void listen();
    void stopListening();
    void onFrame(const QByteArray &jpeg);
    void onTick();
    void refresh();
    void refreshBadge();
    void placeOverlays();
    void retranslate();
    void restyle();
    // Decodes the frame now, or makes it the one that waits when a decode runs.
    void decode(const QByteArray &jpeg);
    LiveViewDecodeRequest decodeRequest() const;
    void display(LiveViewPicture picture);
    // Decodes until no frame waits; runs with the widget's decoding_ set.
    static QCoro::Task<> runDecodes(QPointer<LiveViewImage> self, QByteArray jpeg);

    CameraService &camera_;
    Clock &clock_;
    bool mirror_;
    bool grid_;
    bool showBadge_;
    int quarterTurns_ = 0;

    bool listening_ = false;
    QMetaObject::Connection frames_;
    QMetaObject::Connection cameraChanges_;
    std::unique_ptr<Timer> rateTimer_;
    int count_ = 0;
    int fps_ = 0;

    std::optional<QByteArray> frame_;
    LiveViewPicture picture_;
    LiveViewDecoder decoder_;
    bool decoding_ = false;
    std::optional<QByteArray> waitingFrame_;

    QWidget *waiting_;
    BusySpinner *spinner_;
    QLabel *waitingText_;
    ThirdsOverFrame *thirds_ = nullptr;
    LiveViewBadge *badge_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
