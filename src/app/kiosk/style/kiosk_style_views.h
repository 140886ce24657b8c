#pragma once

#include "kiosk/style/style_views_host.h"

namespace lumivare {

class KioskController;

// The kiosk controller as the style views' host: its sampling, the offered looks of its settings
// and the application's look store.
class KioskStyleViews : public StyleViewsHost {
public:
    explicit KioskStyleViews(KioskController &kiosk) : kiosk_(kiosk) {}

    BoothStyle &booth() override;
    bool sampling() const override;
    QStringList lookIds() const override;
    PresetStore &presets() const override;
    Clock &clock() const override;
    void watch(QObject *receiver, std::function<void()> refresh) override;

    KioskController &kiosk() const { return kiosk_; }

private:
    KioskController &kiosk_;
};

} // namespace lumivare
