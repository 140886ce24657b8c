#pragma once

#include "event/frame_choice.h"

#include <QAbstractButton>
#include <QString>

#include <optional>

class QLabel;
class QToolButton;

namespace lumivare::ui {

// A plain grey photo window for the small mock-ups of the setup, where a numbered placeholder
// would not fit.
QWidget *greyPhotoWindow(int index);

// One frame of the event's frame row, 104 wide: its preview (the style's picture, or the slot
// frame's mock-up with grey windows), its search code and its name on one line. A chosen frame
// has an accent border and a round badge with its position; a frame from this computer has a
// small remove button. A tap reports clicked; removing reports removeAsked.
class EventFrameTile : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kWidth = 104;
    static constexpr int kPreviewHeight = 110;

    EventFrameTile(const FrameChoice &choice, QWidget *parent = nullptr);

    const FrameChoice &choice() const { return choice_; }
    // "event-frame-" and the style id, or the slot frame's source name, "-" and its id.
    static QString keyOf(const FrameChoice &choice);

    void setCode(const QString &code);
    // The 1-based position in the chosen list, or none.
    void setPosition(std::optional<int> position);
    void setRemovable(bool allowed);
    void retranslate();

    QSize sizeHint() const override;

signals:
    void removeAsked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showName();

    FrameChoice choice_;
    QWidget *preview_;
    QLabel *code_;
    QLabel *name_;
    QLabel *badge_;
    QToolButton *remove_ = nullptr;
    bool chosen_ = false;
};

} // namespace lumivare::ui
