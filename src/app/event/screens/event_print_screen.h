#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace lumivare {

class EventController;
class EventFrameStrip;
class EventLayoutTiles;
class EventPickGrid;
class KioskPrimaryButton;
class KioskSecondaryButton;
class ThumbnailCache;

// The hint under the shots: how many photos are still to pick, or that no print is left.
QString printHintText(bool canPrint, int left);

// The print step of an event: the print's live preview with the picked shots on the left; on the
// right the frames, the layouts, the shots to pick from and the buttons to go back, share and
// print. Keeps nothing of the event: refresh() reads the controller again, on every change of it
// and of the language. The frame strip's search and filter are lost when the step closes.
class EventPrintScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSidePanelWidth = 500;
    static constexpr int kPreviewHeight = 640;
    static constexpr int kSlotFrameWidth = 440;

    EventPrintScreen(EventController &event, ThumbnailCache &small, std::function<void()> share,
                     QWidget *parent = nullptr);
    ~EventPrintScreen() override;

    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshPreview();
    void refreshStrip();

    EventController &event_;
    ThumbnailCache &small_;
    std::function<void()> share_;
    QWidget *preview_;
    QString previewKey_;
    QPointer<QWidget> mock_;
    QLabel *title_;
    QVBoxLayout *stripPlace_;
    QPointer<EventFrameStrip> strip_;
    QLabel *frameError_;
    EventLayoutTiles *layouts_;
    QLabel *count_;
    KioskSecondaryButton *clear_;
    QLabel *hint_;
    EventPickGrid *grid_;
    QLabel *printHint_;
    KioskSecondaryButton *back_;
    KioskSecondaryButton *shareButton_;
    KioskPrimaryButton *printNow_;
};

} // namespace lumivare
