#pragma once

#include "base/clock.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace lumivare {

class KioskController;

// What the header shows of a session: the customer's stage (0 choosing a style, 1 shooting,
// none in the other steps) and the time left.
struct KioskHeaderState {
    std::optional<int> stage;
    Milliseconds timeLeft{0};

    static KioskHeaderState of(const KioskController &kiosk);
    bool operator==(const KioskHeaderState &) const = default;
};

// One of the two step labels of the header: bold in the text colour over a 3-wide accent line 6
// below the text when it is the active step, regular and muted otherwise.
class KioskStepLabel : public QWidget {
    Q_OBJECT
public:
    explicit KioskStepLabel(QString text, QWidget *parent = nullptr);

    void setMarked(bool marked);
    bool isMarked() const { return marked_; }
    QString text() const { return text_; }
    QFont textFont() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    bool marked_ = false;
};

// The bar above the customer's screens, 64 high: an empty 260 at the left, the two steps centred,
// and at the right, in 260, the timer glyph and the session's time left.
class KioskHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 64;
    static constexpr int kSideWidth = 260;
    static constexpr char32_t kTimerGlyph = 0xE425;

    explicit KioskHeader(const KioskController &kiosk, QWidget *parent = nullptr);
    explicit KioskHeader(KioskHeaderState state, QWidget *parent = nullptr);

    // The clock text of a duration ("05:09", "125:00").
    static QString clock(Milliseconds duration);

    // Shows the session's state in place (the screen calls it on every notification).
    void setState(KioskHeaderState state);
    const KioskHeaderState &state() const { return state_; }

    KioskStepLabel *step(int stage) const { return stage == 0 ? first_ : second_; }
    QLabel *clockLabel() const { return clock_; }

protected:
    bool event(QEvent *event) override;

private:
    void restyle();

    KioskHeaderState state_;
    KioskStepLabel *first_;
    KioskStepLabel *second_;
    QLabel *timer_;
    QLabel *clock_;
};

} // namespace lumivare
