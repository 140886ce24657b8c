#pragma once

#include "base/clock.h"
#include "kiosk/skins/kiosk_code_entry.h"

#include <QDateTime>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace lumivare {

// One position of the typed code, 60 x 66 with corners of 16 (and the shadow's room below it):
// filled shows the digit in the display face with an accent border and the skin's shadow, active
// a cursor with a thicker accent border and the shadow, empty a small dot in a border-coloured
// box. Border and shadow change over 140 ms, easing out. Its key names the position and state.
class MireloCodeBox : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kBox{60, 66};
    static constexpr qreal kRadius = 16;
    static constexpr int kShadowDrop = 4;
    static constexpr Milliseconds kChange{140};

    MireloCodeBox(int position, Clock &clock, QWidget *parent = nullptr);

    void set(KioskCodeEntry::Box state, QChar digit);
    KioskCodeEntry::Box state() const { return state_; }
    // The border now, for the change that may be under way.
    qreal borderWidth() const { return shown().border; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Look {
        QColor line;
        qreal border = 0;
        qreal shadow = 0; // 0..1 of the skin's shadow
    };
    Look lookOf(KioskCodeEntry::Box state) const;
    Look shown() const;
    void frame();

    int position_;
    Clock &clock_;
    KioskCodeEntry::Box state_ = KioskCodeEntry::Box::empty;
    QChar digit_;
    Look from_{};
    std::optional<QDateTime> changeStart_;
    std::unique_ptr<Timer> frames_;
};

// The six code boxes, 12 apart, moved sideways by the shake; room for the swing is kept at both
// ends so that no box is cut.
class MireloCodeRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kApart = 12;
    static constexpr int kSwingRoom = int(KioskCodeEntry::kSwing) + 1;
    static constexpr int kWidth =
        KioskCodeEntry::kLength * MireloCodeBox::kBox.width() + (KioskCodeEntry::kLength - 1) * kApart + 2 * kSwingRoom;

    MireloCodeRow(Clock &clock, QWidget *parent = nullptr);

    void showCode(const KioskCodeEntry &entry);
    void setOffset(qreal offset);
    // How far the boxes are moved now.
    int offset() const;
    MireloCodeBox *box(int position) const { return boxes_[position]; }

private:
    std::array<MireloCodeBox *, KioskCodeEntry::kLength> boxes_{};
};

} // namespace lumivare
