#pragma once

#include "kiosk/skins/kiosk_code_entry.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

namespace lumivare {

class Bauble;
class DashedRing;
class SkinText;

// One position of the typed code hanging from the wire: a red bauble with the digit when filled,
// a cream circle with a cursor when it is the next one, a dashed ring when empty.
class CodeOrnament : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBall = 46;
    static constexpr int kString = 10;

    CodeOrnament(int position, QWidget *parent = nullptr);
    void set(KioskCodeEntry::Box state, QChar digit);
    KioskCodeEntry::Box state() const { return state_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int position_;
    KioskCodeEntry::Box state_ = KioskCodeEntry::Box::empty;
    SkinText *digit_;
    Bauble *bauble_;
    DashedRing *ring_;
};

// The wire with the six code ornaments, 356 x 104, the middle ones hanging lowest.
class CodeGarland : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 356;
    static constexpr int kHeight = 104;

    explicit CodeGarland(QWidget *parent = nullptr);
    void show(const KioskCodeEntry &entry);
    // The top of the ornament at a position, following the wire.
    static qreal hangAt(int position);

private:
    std::array<CodeOrnament *, KioskCodeEntry::kLength> ornaments_{};
};

// The round keys of the code: 1-9, Clear, 0 and back, 244 wide; every key inert while busy.
class CodeKeypad : public QWidget {
    Q_OBJECT
public:
    static constexpr int kKey = 64;
    static constexpr int kAcross = 26;
    static constexpr int kDown = 14;
    static constexpr int kWidth = 3 * kKey + 2 * kAcross;
    static constexpr int kHeight = 4 * kKey + 3 * kDown;

    explicit CodeKeypad(KioskCodeEntry &entry, QWidget *parent = nullptr);
    // The translated Clear label again.
    void refresh();

private:
    QAbstractButton *clear_ = nullptr;
};

} // namespace lumivare
