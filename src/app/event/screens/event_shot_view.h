#pragma once

#include "cloud/upload_state.h"
#include "library/photo.h"

#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace lumivare {

class EventController;
class EventTap;
class KioskSecondaryButton;
class ThumbnailCache;
struct ShotProgress;

namespace ui {
class BusySpinner;
class QrView;
} // namespace ui

// The upload state the shot view tells: waiting while a style run of the photo is under way,
// else the edited copy's for a photo with edits, else the camera file's.
UploadState viewedUploadState(const ShotProgress &progress, const Photo &photo);
// The shot view's line for that state.
QString viewedUploadText(UploadState state);

// A viewed shot: the big photo (a tap closes the view) and beside it the event's Drive QR code,
// the shot's upload state and the buttons to print it or go back to shooting.
class EventShotView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 340;

    EventShotView(EventController &event, ThumbnailCache &large, QWidget *parent = nullptr);

    // Reads the viewed shot and the controller again.
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The code's square: as large as the column leaves room for, at most the column's width.
    void fitCode();

    EventController &event_;
    ThumbnailCache &large_;
    EventTap *photo_;
    QWidget *qrBox_;
    ui::QrView *qr_;
    QGridLayout *qrCentre_ = nullptr;
    int qrSide_ = 0;
    ui::BusySpinner *spinner_;
    QLabel *qrError_;
    QLabel *scan_;
    QWidget *uploadRow_;
    QPointer<QWidget> badge_;
    QLabel *uploadText_;
    KioskSecondaryButton *print_;
    KioskSecondaryButton *close_;
};

} // namespace lumivare
