#pragma once

#include "base/clock.h"

#include <QIcon>
#include <QPushButton>

namespace lumivare::ui {

class BusySpinner;

// A button for a long action: while busy it is disabled and a progress ring turns where its
// icon is.
class BusyButton : public QPushButton {
public:
    BusyButton(Clock &clock, QWidget *parent = nullptr);

    // The glyph shown while not busy.
    void setGlyph(char32_t codePoint);
    bool isBusy() const { return busy_; }
    // Busy also disables; not busy leaves the enabled state to setAllowed.
    void setBusy(bool busy);
    // Whether the button may be pressed when not busy.
    void setAllowed(bool allowed);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeSpinner();
    void updateIcon();

    char32_t glyph_ = 0;
    bool busy_ = false;
    bool allowed_ = true;
    BusySpinner *spinner_;
};

} // namespace lumivare::ui
