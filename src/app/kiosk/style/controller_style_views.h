#pragma once

#include "kiosk/style/style_views_host.h"

namespace lumivare {

class AppController;

// A booth controller (the kiosk's or the event's) as the style views' host: its booth style, the
// looks offered by the kiosk settings and the application's look store and clock. The controller
// adds whether it takes a sample and how its own notifications are watched.
class ControllerStyleViews : public StyleViewsHost {
public:
    ControllerStyleViews(AppController &app, BoothStyle &booth) : app_(app), booth_(booth) {}

    BoothStyle &booth() override { return booth_; }
    QStringList lookIds() const override;
    PresetStore &presets() const override;
    Clock &clock() const override;
    void watch(QObject *receiver, std::function<void()> refresh) override;

protected:
    virtual void watchController(QObject *receiver, const std::function<void()> &refresh) = 0;

private:
    AppController &app_;
    BoothStyle &booth_;
};

} // namespace lumivare
