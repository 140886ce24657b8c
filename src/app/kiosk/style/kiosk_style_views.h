#pragma once

#include "kiosk/style/controller_style_views.h"

namespace lumivare {

class KioskController;

// The kiosk controller as the style views' host, with its sample shot.
class KioskStyleViews : public ControllerStyleViews {
public:
    explicit KioskStyleViews(KioskController &kiosk);

    bool sampling() const override;

    KioskController &kiosk() const { return kiosk_; }

protected:
    void watchController(QObject *receiver, const std::function<void()> &refresh) override;

private:
    KioskController &kiosk_;
};

} // namespace lumivare
