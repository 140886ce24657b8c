#pragma once

#include "base/clock.h"

#include <QString>

class QLabel;
class QWidget;

namespace lumivare::ui {

// How long a toast stays up.
inline constexpr Milliseconds kToastDuration{3000};

// Shows the text as a floating snack bar in the theme's colours at the bottom of the screen's
// window, for kToastDuration on the clock. A toast already up is taken down first, so a new one
// replaces it rather than queueing behind it. The toast belongs to the asking screen: it goes
// with it, and a screen that is gone (nullptr) gets none.
void showToast(QWidget *screen, const QString &text, Clock &clock = Clock::system());

// The toast on screen now (objectName "toast"), or nullptr.
QLabel *shownToast();

} // namespace lumivare::ui
