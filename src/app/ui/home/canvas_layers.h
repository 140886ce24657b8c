#pragma once
// The layers the retouch canvas lays over its content: the shutter countdown ("countdown"), the
// "ORIGINAL" tag ("original-tag") and the drop hint ("drop-hint"). None of them takes the pointer.

#include <QLabel>

namespace lumivare::ui {

// The seconds left, 220 points bold white with a soft black shadow, centred.
class CountdownLayer : public QLabel {
public:
    static constexpr int kPixelSize = 220;
    explicit CountdownLayer(QWidget *parent = nullptr);
    void setSeconds(int seconds);
};

// "ORIGINAL" on a 60 % black plate.
class OriginalTag : public QLabel {
public:
    static constexpr int kInset = 24;
    explicit OriginalTag(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
};

// "Drop photos to import" in a rounded accent frame.
class DropHint : public QLabel {
public:
    static constexpr int kInset = 16;
    explicit DropHint(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();
    bool restyling_ = false;
};

} // namespace lumivare::ui
