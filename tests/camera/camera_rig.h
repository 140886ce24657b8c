#pragma once
// The camera service under test, connected to a scripted camera host over a real link.

#include "base/manual_clock.h"
#include "camera/camera_service.h"
#include "channel/binary_messenger.h"
#include "fakes/scripted_camera_host.h"
#include "l10n/language.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::testing {

class CameraRig : public ::testing::Test {
protected:
    void SetUp() override
    {
        l10n::Language::instance().resetForTesting();
        l10n::Language::instance().set(l10n::AppLanguage::en);
    }
    void TearDown() override
    {
        service_.reset();
        drainEvents();
        l10n::Language::instance().resetForTesting();
    }

    CameraService &service()
    {
        if (!service_)
            service_ = std::make_unique<CameraService>(link_.appSide(), clock_);
        return *service_;
    }

    // Lets the messages in flight cross the link both ways.
    static void settle() { drainEvents(10); }

    channel::MessengerLink link_;
    ManualClock clock_;
    ScriptedCameraHost host_{link_.hostSide()};
    std::unique_ptr<CameraService> service_;
};

} // namespace lumivare::testing
