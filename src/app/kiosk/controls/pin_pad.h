#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

namespace lumivare {

// One key of the PIN pad: outlined in the line colour on the surface colour, its label (or the
// backspace glyph) centred.
class PinKey : public QAbstractButton {
    Q_OBJECT
public:
    PinKey(QString label, qreal textSize, char32_t glyph, qreal glyphSize, QWidget *parent = nullptr);

    qreal textSize() const { return textSize_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal textSize_;
    char32_t glyph_;
    qreal glyphSize_;
};

// The on-screen digit keypad: "1" to "9", then Clear, "0" and backspace, in three columns 12
// apart; each key 120 : keyHeight, growing with the width the pad gets, never scrolling. The pad
// keeps no digits. Disabled, no key calls anything. Taps on it are reported as "digit", so what
// is typed never reaches the usage log.
class PinPad : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 12;
    static constexpr qreal kKeyWidth = 120;
    static constexpr char32_t kBackspaceGlyph = 0xE14A;

    PinPad(std::function<void(const QString &digit)> onDigit, std::function<void()> onClear,
           std::function<void()> onBack, qreal keyHeight, bool enabled = true, QWidget *parent = nullptr);

    void setKeysEnabled(bool enabled);
    bool keysEnabled() const { return enabled_; }
    const QList<PinKey *> &keys() const { return keys_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal keyHeight_;
    bool enabled_;
    QList<PinKey *> keys_;
};

// How far a PIN is typed: `length` circles 22 across, 14 apart; the first `filled` in the accent
// colour, the rest outlined in the muted text colour.
class PinDots : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDot = 22;
    static constexpr int kGap = 14;

    PinDots(int length, int filled, QWidget *parent = nullptr);

    void set(int length, int filled);
    int length() const { return length_; }
    // The dots shown filled (never more than the dots shown).
    int filledShown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int length_;
    int filled_;
};

} // namespace lumivare
