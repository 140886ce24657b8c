#pragma once

#include "library/photo.h"
#include "ui/panels/panel_frame.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

// One step of the history list: the radio mark, the title and the time. The current step sits
// on a light accent background; a step that can be redone is muted.
class HistoryRow : public QAbstractButton {
public:
    enum class Kind { past, current, redo };

    explicit HistoryRow(QWidget *parent = nullptr);

    void setContent(const QString &title, const QString &time, Kind kind);
    QString time() const { return time_; }
    Kind kind() const { return kind_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString time_;
    Kind kind_ = Kind::past;
};

// The edit history of the photo, newest first; a tap on a row brings the photo back to that step.
// Follows the library's notifications in place.
class HistoryPanel : public QWidget {
public:
    HistoryPanel(AppController &app, PhotoPtr photo, QWidget *parent = nullptr);

    static PanelFrame::BodyMaker maker();

    // "HH:mm:ss" of the time in the local zone.
    static QString timeText(const QDateTime &time);
    // The label with each piece between ": " translated.
    static QString titleOf(const QString &label);

private:
    void refresh();

    AppController &app_;
    PhotoPtr photo_;
    QVBoxLayout *rows_;
    QList<HistoryRow *> shown_;
};

} // namespace lumivare::ui
