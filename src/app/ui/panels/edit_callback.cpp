/*
 * Makes the callback that writes whole adjustments to one photo through the library; without a
 * photo it does nothing.
 */
#include "ui/panels/edit_callback.h"

#include "controller/app_controller.h"
#include "library/library.h"

namespace lumivare::ui {

EditCallback editorFor(AppController &app, PhotoPtr photo, QString historyLabel)
{
    return [&app, photo = std::move(photo), label = std::move(historyLabel)](const Adjustments &adjustments) {
        if (photo)
            app.library().setAdjustments(*photo, adjustments, label);
    };
}

} // namespace lumivare::ui
