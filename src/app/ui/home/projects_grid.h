#pragma once
// The projects mode of the editor window: the working folder as a grid of photo cards under a
// header with the folder's name, the counts, the held-back chip and "Open another folder…". One
// click on a card selects its photo, a double click opens it. The grid refreshes itself in place
// on every notification of the library, the Drive uploader and the quality filter.

#include "library/photo.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace lumivare {
class AppController;
class FilePicker;
} // namespace lumivare

namespace lumivare::ui {

class CoverPicture;
class HeldBadge;

// One photo of the grid ("grid-card-{index}", from 0 in the order shown).
class GridCard : public QFrame {
    Q_OBJECT
public:
    static constexpr int kDecodeWidth = 440;

    GridCard(AppController &controller, PhotoPtr photo, QWidget *parent = nullptr);
    void setPhoto(PhotoPtr photo, int index);
    const PhotoPtr &photo() const { return photo_; }
    CoverPicture &picture() const { return *picture_; }
    void refresh();

signals:
    void opened(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();
    void elideName();

    AppController &controller_;
    PhotoPtr photo_;
    CoverPicture *picture_ = nullptr;
    QLabel *name_ = nullptr;
    HeldBadge *held_ = nullptr;
    QLabel *upload_ = nullptr;
    QLabel *mark_ = nullptr;
    QLabel *edited_ = nullptr;
    QLabel *rating_ = nullptr;
    bool restyling_ = false;
};

class ProjectsGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxCardWidth = 180;
    static constexpr int kSpacing = 12;
    static constexpr int kMargin = 24;
    static constexpr double kAspect = 0.82; // width to height

    // picker: the folder chooser of the window, asked when "Open another folder…" is pressed.
    ProjectsGrid(AppController &controller, std::function<void(const QString &path)> open,
                 std::function<FilePicker &()> picker, QWidget *parent = nullptr);

    bool heldOnly() const { return heldOnly_; }
    void setHeldOnly(bool on);
    // The photos shown now, in order.
    const QList<PhotoPtr> &shown() const { return shown_; }
    QList<GridCard *> cards() const { return cards_; }

    void refresh();
    QCoro::Task<> openAnotherFolder();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutCards();
    void restyle();

    AppController &controller_;
    std::function<void(const QString &)> open_;
    std::function<FilePicker &()> picker_;
    bool heldOnly_ = false;
    QList<PhotoPtr> shown_;
    QList<GridCard *> cards_;
    QLabel *title_ = nullptr;
    QLabel *counts_ = nullptr;
    QPushButton *heldChip_ = nullptr;
    QPushButton *openFolder_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QWidget *sheet_; // the cards' canvas inside the scroll area
    QLabel *hint_ = nullptr;
    bool restyling_ = false;
};

} // namespace lumivare::ui
