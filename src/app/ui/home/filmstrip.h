#pragma once
// The retouch mode's filmstrip: the import button ("strip-import") and, scrolling sideways, a tile
// of every visible photo in the library's filter and sort order ("strip-list"); with none visible,
// "No photos match the current filter" ("strip-none"). A click on a tile selects its photo; the
// strip never scrolls by itself. Refreshed in place.

#include "ui/home/home_state.h"

#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class Thumb;

class Filmstrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpacing = 8;

    Filmstrip(AppController &controller, std::function<void()> pickFiles, bool compact, QWidget *parent = nullptr);

    // The tile width of the size in this form (the hidden size keeps the small tiles).
    static int tileSize(FilmstripSize size, bool compact);
    static int margin(bool compact) { return compact ? 8 : 12; }

    void setSize(FilmstripSize size);
    void refresh();
    const QList<Thumb *> &tiles() const { return tiles_; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restyle();
    void retranslate();

    AppController &controller_;
    std::function<void()> pickFiles_;
    bool compact_;
    FilmstripSize size_ = FilmstripSize::large;
    bool restyling_ = false;
    QToolButton *import_;
    QScrollArea *scroll_;
    QWidget *list_;
    QHBoxLayout *row_;
    QLabel *none_;
    QList<Thumb *> tiles_;
};

} // namespace lumivare::ui
