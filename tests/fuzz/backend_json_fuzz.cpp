// libFuzzer target: the answers of the studio backend (orders, events, the device link, the
// studio account, frames and Drive targets), as any server on the way may send them. Built by
// scripts/fuzz.
#include "base/errors.h"
#include "booth/slot_frame.h"
#include "cloud/account/booth_account.h"
#include "cloud/device_link.h"
#include "cloud/drive_target.h"
#include "cloud/online_order.h"
#include "cloud/studio_event.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdint>
#include <exception>
#include <functional>

using namespace lumivare;

namespace {

// A reader refuses a bad record with an error of ours; anything else escaping is a fault.
void read(const std::function<void()> &reader)
{
    try {
        reader();
    } catch (const Error &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonObject object = document.object();
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    read([&] { (void)OnlineOrderPreview::fromJson(object.value(u"order").toObject()); });
    read([&] { (void)OnlineOrder::fromJson(object.value(u"order").toObject()); });
    read([&] { (void)StudioEvent::fromJson(object); });
    read([&] { (void)DeviceLinkCode::fromJson(object, now); });
    read([&] { (void)LinkApproval::fromJson(object); });
    read([&] { (void)BoothAccount::fromJson(object); });
    read([&] { (void)BoothAccount::fromText(QString::fromUtf8(bytes)); });
    read([&] { (void)DriveTarget::fromJson(object); });
    for (const QJsonValue &frame : object.value(u"frames").toArray())
        read([&] { (void)SlotFrame::fromBackendJson(frame.toObject()); });
    return 0;
}
