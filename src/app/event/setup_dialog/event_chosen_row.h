#pragma once

#include "event/frame_choice.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace lumivare::ui {

class DropDownButton;

// One entry of the chosen list ("event-chosen-{i}"): its position, a small mock-up, its name,
// for a built-in style the layout menu and "Add it in another layout too", and "Remove".
class EventChosenRow : public QFrame {
    Q_OBJECT
public:
    EventChosenRow(int index, const FrameChoice &entry, QWidget *parent = nullptr);

    void retranslate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void layoutChosen(StripLayout layout);
    void anotherAsked();
    void removeAsked();

private:
    void showName();

    FrameChoice entry_;
    QString fullName_;
    QLabel *position_;
    QLabel *name_;
    DropDownButton *layout_ = nullptr;
    QPushButton *another_ = nullptr;
    QPushButton *remove_;
};

} // namespace lumivare::ui
