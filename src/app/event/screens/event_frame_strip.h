#pragma once

#include "event/frame_choice.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace lumivare {

class EventController;
class EventFrameTile;

// The choices that match the search (by name or code) and, with a count, print that many photos;
// in the order of the choices.
QList<FrameChoice> filteredChoices(const QList<FrameChoice> &choices, const QMap<QString, QString> &codes,
                                   const QString &search, std::optional<int> count);

// The print step's list of the event's frames with their short codes, a search by name or code
// and chips that filter by the number of photos. The search and the filter live as long as the
// strip; a tap on a tile chooses its frame, and no tile reacts while a frame is being made ready.
class EventFrameStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListHeight = 116;
    static constexpr int kTileWidth = 100;
    static constexpr int kTileApart = 12;
    static constexpr int kSearchWidth = 250;

    EventFrameStrip(EventController &event, QList<FrameChoice> choices, QWidget *parent = nullptr);
    ~EventFrameStrip() override;

    // Reads the current frame and the frame being made ready again.
    void refresh();

    const QString &search() const { return search_; }
    std::optional<int> countFilter() const { return count_; }

private:
    void chooseCount(std::optional<int> count);
    void searchChanged(const QString &text);
    void rebuildList();
    void refreshTexts();

    EventController &event_;
    QList<FrameChoice> choices_;
    QMap<QString, QString> codes_;
    QString search_;
    std::optional<int> count_;
    QList<std::pair<std::optional<int>, QPushButton *>> chips_;
    QLineEdit *field_;
    QAction *clear_;
    QScrollArea *list_;
    QWidget *row_;
    QLabel *none_;
    QList<EventFrameTile *> tiles_;
};

} // namespace lumivare
