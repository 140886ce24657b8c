#pragma once

#include <QCoro/QCoroTask>

#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace lumivare {

namespace ui {
class RouteStack;
}

// A modal dialog of the kiosk: a card of a fixed width centred over the screen, which is dimmed
// behind it, pushed as an overlay on the canvas's routes so that it scales with the screen. It
// ends with a result code through finish(); a tap beside the card, Escape, back navigation or the
// card going away dismiss it without one. The staff dialogs wear the plain light touch theme, not
// the look's: staff must read them the same under every look.
class KioskModal : public QWidget {
    Q_OBJECT
public:
    explicit KioskModal(qreal width, QWidget *parent = nullptr);

    QWidget *card() const { return card_; }
    QVBoxLayout *cardLayout() const { return column_; }

    // Shows the dialog on the routes and waits for its end: the code given to finish, none when it
    // was dismissed. The dialog is taken off the routes (and deleted) at its end.
    static QCoro::Task<std::optional<int>> run(KioskModal *modal, ui::RouteStack &routes, QString name);

    void finish(int code);
    void dismiss();

signals:
    void ended(bool hasCode, int code);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void end(bool hasCode, int code);

    QWidget *card_;
    QVBoxLayout *column_;
    bool ended_ = false;
};

} // namespace lumivare
