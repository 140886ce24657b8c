#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

class QFrame;
class QVBoxLayout;

namespace lumivare::ui {

// A dialog shown as a modal overlay route: a scrim over the routes below and, centred on it, a
// card in the theme's dialog colours, at most maxSize and never wider or taller than the stack
// allows. A press on the scrim or Escape dismisses it.
class ModalOverlay : public QWidget {
    Q_OBJECT
public:
    explicit ModalOverlay(QSize maxSize, QWidget *parent = nullptr);

    // A bottom sheet: the card stands on the stack's bottom edge, centred, as wide as maxSize
    // allows; otherwise (the default) it is centred in the stack.
    void setBottomSheet(bool sheet);
    bool isBottomSheet() const { return sheet_; }
    // The least space between a centred card and the stack's edges (24 unless set).
    void setEdge(int edge);

    QFrame *card() const { return card_; }
    // The card's column; the dialog fills it.
    QVBoxLayout *column() const { return column_; }
    // Takes the overlay off its route stack (its widget goes once the event loop is back).
    void dismiss();
    // While held (a dialog in the middle of work whose answer someone waits for), neither Escape,
    // a press on the scrim nor back navigation takes the overlay away; its own buttons still can.
    void setHeld(bool held) { held_ = held; }
    bool isHeld() const { return held_; }

signals:
    // Sent once, when dismiss takes the overlay off the screen.
    void closed();

protected:
    // The card's height at that width, before the overlay's limits; by default the column's.
    virtual int cardHeightFor(int width) const;
    // Lays the card out again, e.g. when its content changed its height.
    void placeCard();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restyle();

    QSize maxSize_;
    QFrame *card_;
    QVBoxLayout *column_;
    bool sheet_ = false;
    int edge_ = 24;
    bool dismissed_ = false;
    bool restyling_ = false;
    bool held_ = false;
};

namespace detail {
// Tells a waiting dialog task that its overlay has gone.
class RouteWatch : public QObject {
    Q_OBJECT
signals:
    void ended();
};
} // namespace detail

// Pushes the overlay on the route stack that holds the screen, as a "popup" route of the name
// (none: nameless), and completes once it has left the stack: closed, dismissed, removed or gone
// with the stack. A screen that no route stack holds gets no dialog: the overlay is deleted and
// the task completes.
QCoro::Task<> showModal(QWidget *screen, ModalOverlay *overlay, QString routeName = {});

} // namespace lumivare::ui
