#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace lumivare::ui {

class SegmentedChoice;

// The countdown block: its label and a one-of-four choice of Off, 3, 5 and 10 seconds. While a
// remote shoots, the label says the countdown is off and the choice is disabled. Showing a state
// reports nothing; a click on a segment reports chosen with its seconds.
class StyleCountdown : public QWidget {
    Q_OBJECT
public:
    // The seconds on offer, in their order.
    static const QList<int> &choices();
    // The segment a stored countdown selects: itself when on offer, else 5.
    static int shownChoice(int storedSeconds);

    explicit StyleCountdown(QWidget *parent = nullptr);

    // Texts in the app language, the stored countdown's segment and the remote's effect.
    void showState(int storedSeconds, bool remoteShutter);

    SegmentedChoice *choice() const { return choice_; }

signals:
    void chosen(int seconds);

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QLabel *label_;
    SegmentedChoice *choice_;
    bool remote_ = false;
    bool restyling_ = false;
};

} // namespace lumivare::ui
