#pragma once

#include "library/photo.h"

#include <QString>

#include <functional>

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

// How a tool panel writes an edit: the whole new adjustments of the photo.
using EditCallback = std::function<void(const Adjustments &)>;

// The callback that stores each new value on the photo through the app's library under the
// history label (English; the history translates it when shown). The callback keeps the photo
// alive and must not outlive the app.
EditCallback editorFor(AppController &app, PhotoPtr photo, QString historyLabel);

} // namespace lumivare::ui
