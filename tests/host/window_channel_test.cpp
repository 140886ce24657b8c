#include "channel/binary_messenger.h"
#include "channel/method_channel.h"
#include "host/main_window.h"
#include "host/window_channel.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace lumivare;
using lumivare::testing::await;

namespace {

class WindowChannelTest : public ::testing::Test {
protected:
    QVariant call(const QString &method, const QVariant &arguments = {})
    {
        return await(app_.invoke(method, arguments));
    }

    channel::MessengerLink link_;
    channel::MethodChannel app_{link_.appSide(), "lumivare/window"};
    std::optional<QString> machineId_;
    std::unique_ptr<host::MainWindow> window_ = std::make_unique<host::MainWindow>();
    host::WindowChannel channel_{link_.hostSide(), *window_, [this] { return machineId_; }};
};

TEST_F(WindowChannelTest, MachineIdIsTheTextOrNull)
{
    EXPECT_FALSE(call("machineId").isValid());
    machineId_ = "8D3F0C4E-2B6A-4F1D-9C7E-5A0B3D2E1F48";
    const QVariant answer = call("machineId");
    EXPECT_EQ(answer.typeId(), QMetaType::QString);
    EXPECT_EQ(answer.toString(), "8D3F0C4E-2B6A-4F1D-9C7E-5A0B3D2E1F48");
}

TEST_F(WindowChannelTest, SetKioskTakesOnlyATruthValue)
{
    window_->show();
    for (const QVariant &wrong : {QVariant(), QVariant(1), QVariant(QString("true"))}) {
        EXPECT_THROW(call("setKiosk", wrong), channel::NotImplementedError) << wrong.typeName();
        EXPECT_FALSE(window_->isKioskLocked());
    }
    EXPECT_FALSE(call("setKiosk", true).isValid());
    EXPECT_TRUE(window_->isKioskLocked());
    EXPECT_FALSE(call("setKiosk", false).isValid());
    EXPECT_FALSE(window_->isKioskLocked());
    EXPECT_THROW(call("setFullScreen", true), channel::NotImplementedError);

    window_.reset(); // the window is gone: the call still answers
    EXPECT_FALSE(call("setKiosk", true).isValid());
}

} // namespace
