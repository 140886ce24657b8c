#pragma once
// A Christmas screen at the root of the design canvas under the Christmas look, on the kiosk
// controller over the fake backend and the manual clock.

#include "kiosk/skins/xmas_pill.h"
#include "kiosk_skins/skin_screen_rig.h"

namespace lumivare::testing {

class XmasScreenRig : public SkinScreenRig {
protected:
    XmasScreenRig() : SkinScreenRig(QStringLiteral("christmas")) {}

    void showXmas(QWidget *screen, QSize window = {1280, 800}, const QString &studio = QStringLiteral("Maple Studio"))
    {
        showOnCanvas(screen, window, studio);
    }

    bool startEnabled() const
    {
        auto *start = keyed<XmasPill>(QStringLiteral("kiosk-pin-start"));
        return start && bool(start->spec().action);
    }
};

} // namespace lumivare::testing
