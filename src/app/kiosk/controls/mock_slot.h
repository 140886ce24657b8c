#pragma once

#include <QImage>
#include <QLabel>

#include <functional>

namespace lumivare {

// What a print mock-up shows in slot i (from 0): a control the caller makes, or none for the
// grey placeholder.
using MockPhotoAt = std::function<QWidget *(int index)>;

// The placeholder of an empty slot: a light grey box with "slot {n}" centred in darker grey.
class MockSlot : public QLabel {
    Q_OBJECT
public:
    static constexpr quint32 kFill = 0xFFE0E0E0;
    static constexpr quint32 kText = 0xFF757575;

    // n: the slot's number, from 1.
    explicit MockSlot(int n, QWidget *parent = nullptr);
};

// The control of slot `index` of a mock-up, as the caller's photoAt gives it or the placeholder,
// made a child of the mock-up and keyed "mock-slot-{index}".
QWidget *mockSlot(const MockPhotoAt &photoAt, int index, QWidget &mock);

// A mock-up's print image (strip or frame) stretched over it; clicks pass through it. It paints
// the image its owner holds, so a loaded image shows at the next repaint.
class MockImageLayer : public QWidget {
public:
    MockImageLayer(const QImage &image, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    const QImage &image_;
};

} // namespace lumivare
