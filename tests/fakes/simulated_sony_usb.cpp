// The Sony PC Remote personality of the simulated USB camera.
#include "fakes/simulated_sony_usb.h"

#include "fakes/ptp_datasets.h"
#include "host/camera/sony/sony_codes.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

namespace lumivare::testing {

namespace sony = host::sony;

namespace {

// Lowest byte first: 0x1234 in width 2 becomes 34 12. Shifting a 64-bit value by 64 or more is
// undefined in C++, so bytes from the ninth on are written as 0, which fills the upper half of a
// 128-bit value.
void appendLittleEndian(QByteArray &bytes, quint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.append(char(i < 8 ? (value >> (8 * i)) & 0xFF : 0));
}

} // namespace

// Only the low bytes that fit the type are kept, so negative numbers pass through as their two's
// complement. quint32(-3000) as int32 gives 48 F4 FF FF.
QByteArray SonyPropertyDataset::value(quint16 type, quint64 v)
{
    QByteArray bytes;
    appendLittleEndian(bytes, v, ptp::integerWidth(type));
    return bytes;
}

QByteArray SonyPropertyDataset::text(const QString &text)
{
    return PtpDataset().string(text).bytes;
}

// A 32-bit element count comes first, so an empty array is four zero bytes.
QByteArray SonyPropertyDataset::array(quint16 element, const QList<quint64> &values)
{
    QByteArray bytes;
    ptp::appendLe32(bytes, quint32(values.size()));
    for (quint64 v : values)
        bytes.append(value(element, v));
    return bytes;
}

// A record has no length field: a reader finds the next one only by sizing both values from the
// type and the form from its flag. The parts must therefore be encoded for the given type, or
// every record after this one is misread. The flag byte is written even when there is no form.
SonyPropertyDataset &SonyPropertyDataset::add(quint16 code, quint16 type, const QByteArray &defaultValue,
                                              const QByteArray &current, quint8 formFlag, const QByteArray &form)
{
    ptp::appendLe16(body_, code);
    ptp::appendLe16(body_, type);
    body_.append(char(1)); // get/set
    body_.append(char(1));
    body_.append(defaultValue);
    body_.append(current);
    body_.append(char(formFlag));
    body_.append(form);
    ++records_;
    return *this;
}

SonyPropertyDataset &SonyPropertyDataset::integer(quint16 code, quint16 type, quint64 current)
{
    return add(code, type, value(type, current), value(type, current));
}

// Form flag 1 is followed by minimum, maximum and step, each in the width of the type. The minimum
// also serves as the default.
SonyPropertyDataset &SonyPropertyDataset::range(quint16 code, quint16 type, quint64 current, quint64 minimum,
                                                quint64 maximum, quint64 step)
{
    return add(code, type, value(type, minimum), value(type, current), 1,
               value(type, minimum) + value(type, maximum) + value(type, step));
}

// Form flag 2 is followed by a 16-bit count and the values: {2, 4} as uint16 gives 02 00 02 00 04
// 00. The first value is the default, or 0 when the list is empty.
SonyPropertyDataset &SonyPropertyDataset::enumeration(quint16 code, quint16 type, quint64 current,
                                                      const QList<quint64> &values)
{
    QByteArray form;
    ptp::appendLe16(form, quint16(values.size()));
    for (quint64 v : values)
        form.append(value(type, v));
    return add(code, type, value(type, values.value(0)), value(type, current), 2, form);
}

SonyPropertyDataset &SonyPropertyDataset::textProperty(quint16 code, const QString &current)
{
    return add(code, string, text(QString()), text(current));
}

SonyPropertyDataset &SonyPropertyDataset::raw(const QByteArray &bytes)
{
    body_.append(bytes);
    return *this;
}

// The 64-bit count is written as two halves, the upper one zero. The count is not compared with
// records_, so a caller can announce more or fewer records than the body holds.
QByteArray SonyPropertyDataset::bytes(quint32 count) const
{
    QByteArray bytes;
    ptp::appendLe32(bytes, count);
    ptp::appendLe32(bytes, 0);
    return bytes + body_;
}

SimulatedSonyCamera::SimulatedSonyCamera(Clock &clock, SimulatedPersonality personality)
    : clock_(clock), usb_(std::make_shared<SimulatedUsbCamera>(clock, std::move(personality)))
{
    // ControlDevice carries its 16-bit value in a data phase from the host; scripted() and sdio()
    // read it from command.data.
    usb_->setReceivesData(sony::SdioControlDevice);
    for (quint16 opcode : {sony::SdioConnect, sony::SdioGetExtDeviceInfo, sony::SdioControlDevice,
                           sony::SdioGetAllExtDevicePropInfo, ptp::GetObjectInfo, ptp::GetObject}) {
        // The handlers replace the standard GetObjectInfo and GetObject, so objects stored with
        // addObject() are not served through them. They capture this, and usb() shares the camera,
        // so this object has to live as long as the camera answers commands.
        usb_->setHandler(opcode, [this](const SimulatedUsbCamera::Command &command) {
            const SimulatedUsbCamera::Reply reply = answer(command);
            // Recorded after answering, so the entry holds the code really sent, scripted or not.
            // Commands refused for lack of a session do not reach this handler and leave no entry.
            traffic_.append({clock_.now(), command.opcode, command.parameters, command.data, reply.code});
            return reply;
        });
    }
}

void SimulatedSonyCamera::answerNext(Scripted scripted)
{
    scripts_.append(std::move(scripted));
}

// Steps 1 and 2 are Connect 1 and 2, step 3 is GetExtDeviceInfo with 200, and step 4 is Connect 3.
// A scripted answer bypasses sdio(), so phase_ stays put and the host can repeat the failed step.
void SimulatedSonyCamera::failStep(int step, quint16 code, int times)
{
    if (step == 3)
        answerNext({sony::SdioGetExtDeviceInfo, 200, std::nullopt, code, times});
    else
        answerNext({sony::SdioConnect, quint32(step == 4 ? 3 : step), std::nullopt, code, times});
}

void SimulatedSonyCamera::addShot(Shot shot)
{
    shots_.push_back(std::move(shot));
}

QList<SimulatedSonyCamera::Exchange> SimulatedSonyCamera::traffic(quint16 opcode) const
{
    QList<Exchange> found;
    for (const Exchange &exchange : traffic_) {
        if (exchange.opcode == opcode)
            found.append(exchange);
    }
    return found;
}

QByteArray SimulatedSonyCamera::dataset() const
{
    if (dataset_)
        return *dataset_;
    // Worked out from the clock at each query, without a timer. With a delay of 100 ms the camera
    // reports no focus 99 ms after the half press and focus from 100 ms on, until the button is
    // released.
    const bool focused = focusAfter_ && halfPressedAt_ && halfPressedAt_->msecsTo(clock_.now()) >= focusAfter_->count();
    // Two shots in memory give 0x8002, unless the test has set a raw counter.
    const quint16 counter = counter_.value_or(quint16(0x8000 + shots_.size()));
    using D = SonyPropertyDataset;
    // The text, array and 64-bit records differ in length from the 16-bit ones, so a reader
    // reaches the focus indication and the counter only by sizing each record before them.
    D set;
    set.enumeration(0x5005, D::uint16, 0x0002, {0x0002, 0x0004, 0x8010}) // white balance
        .textProperty(0xD2FE, "ILCE")                                    // a text, walked over
        .enumeration(0x500A, D::uint16, focusMode_, {1, 2, 3, 0x8004})   // focus mode
        .add(0xD20A, D::arrayOf(D::uint32), D::array(D::uint32, {}), D::array(D::uint32, {1, 2, 3}))
        .range(0xD21E, D::int32, 0, quint32(-3000), 3000, 300) // exposure bias, signed
        .integer(0xD2D4, D::uint64, 0x123456789)
        .integer(0xD213, D::uint8, focused ? 2 : 1) // focus indication
        .integer(0xD215, D::uint16, counter)        // shots in memory
        .integer(0xD2C1, D::uint16, halfPressedAt_ ? 2 : 1)
        .integer(0xD2C2, D::uint16, fullPressed_ ? 2 : 1);
    return set.bytes();
}

std::optional<quint16> SimulatedSonyCamera::scripted(const SimulatedUsbCamera::Command &command)
{
    // Stays empty when fewer than two bytes arrived; a script that asks for a value then does not
    // match.
    const std::optional<quint16> value =
        command.data && command.data->size() >= 2 ? std::optional<quint16>(ptp::le16(*command.data, 0)) : std::nullopt;
    // The oldest matching script wins, and a condition left unset matches everything. A broad
    // script added first therefore hides a narrower one until it is used up.
    for (qsizetype i = 0; i < scripts_.size(); ++i) {
        Scripted &script = scripts_[i];
        if (script.opcode != command.opcode)
            continue;
        if (script.parameter && command.parameters.value(0) != *script.parameter)
            continue;
        if (script.value && value != script.value)
            continue;
        // Copied first, because script refers to the list element that removeAt() may destroy.
        // With times = 2 the script answers twice and is removed on the second match.
        const quint16 code = script.code;
        if (--script.times <= 0)
            scripts_.removeAt(i);
        return code;
    }
    return std::nullopt;
}

SimulatedUsbCamera::Reply SimulatedSonyCamera::answer(const SimulatedUsbCamera::Command &command)
{
    // Scripts come before any state change: a scripted failure of GetObject leaves the shot in
    // memory for the next try.
    if (const std::optional<quint16> code = scripted(command))
        return {*code};
    const quint32 handle = command.parameters.value(0);
    switch (command.opcode) {
    case ptp::GetObjectInfo:
        // Only the oldest shot is visible under this handle. Asking for its info leaves it in
        // place, so info and object belong together until GetObject removes the shot.
        if (handle == sony::ShotInMemory && !shots_.empty()) {
            const Shot &shot = shots_.front();
            return {ptp::ResponseOK, {}, objectInfo(shot.name, shot.format, shot.bytes.size())};
        }
        if (handle == sony::LiveViewImage && liveView_)
            return {ptp::ResponseOK, {}, objectInfo(QString(), ptp::FormatExifJpeg, liveView_->size())};
        return {ptp::ResponseInvalidObjectHandle};
    case ptp::GetObject:
        if (handle == sony::ShotInMemory && !shots_.empty()) {
            // Once handed over the shot leaves the camera's memory and the counter moves on.
            const QByteArray bytes = shots_.front().bytes;
            shots_.pop_front();
            return {ptp::ResponseOK, {}, bytes};
        }
        if (handle == sony::LiveViewImage && liveView_)
            return {ptp::ResponseOK, {}, *liveView_};
        return {ptp::ResponseInvalidObjectHandle};
    default:
        return sdio(command);
    }
}

SimulatedUsbCamera::Reply SimulatedSonyCamera::sdio(const SimulatedUsbCamera::Command &command)
{
    const quint32 first = command.parameters.value(0);
    switch (command.opcode) {
    case sony::SdioConnect:
        // Phase 1 starts over; 2 follows 1; 3 follows GetExtDeviceInfo.
        if (first < 1 || first > 3 || (first == 2 && phase_ < 1) || (first == 3 && phase_ < 3))
            return {ptp::ResponseInvalidParameter};
        // phase_ counts finished handshake steps. Connect 3 is the fourth, after GetExtDeviceInfo
        // has set 3, and only then does connected() hold. Connect 1 at any time drops back to 1.
        phase_ = first == 3 ? 4 : int(first);
        return {ptp::ResponseOK};
    case sony::SdioGetExtDeviceInfo:
        if (phase_ < 2 || first != 200)
            return {ptp::ResponseInvalidParameter};
        phase_ = 3;
        // The answer is 200 as a little-endian 32-bit number, the same value the host sent as its
        // parameter.
        return {ptp::ResponseOK, {}, QByteArray::fromHex("c8000000")};
    case sony::SdioGetAllExtDevicePropInfo:
        return {ptp::ResponseOK, {}, dataset()};
    case sony::SdioControlDevice: {
        if (!command.data || command.data->size() != 2)
            return {ptp::ResponseInvalidParameter};
        control(quint16(first), ptp::le16(*command.data, 0));
        return {ptp::ResponseOK};
    }
    default:
        return {ptp::ResponseOperationNotSupported};
    }
}

// The value 2 presses a button and any other value releases it. Codes other than the two buttons
// change nothing, yet sdio() still answers OK.
void SimulatedSonyCamera::control(quint16 code, quint16 value)
{
    // Each half press sets a new start time, even if the button is already down, so the focus
    // delay begins again.
    if (code == sony::ControlHalfPress)
        halfPressedAt_ = value == 2 ? std::optional<QDateTime>(clock_.now()) : std::nullopt;
    if (code == sony::ControlFullPress) {
        // Only the change from released to pressed takes a picture: the values 2, 2, 1, 2 give two
        // shots. Neither focus nor a half press is required.
        if (value == 2 && !fullPressed_) {
            ++taken_;
            // The first picture is DSC00001.JPG with 1000 bytes of value 1, the second is filled
            // with 2, so the content shows which shot was fetched. Shots added by a test do not
            // advance this number.
            addShot({QStringLiteral("DSC%1.JPG").arg(taken_, 5, 10, QLatin1Char('0')), QByteArray(1000, char(taken_)),
                     ptp::FormatExifJpeg});
        }
        fullPressed_ = value == 2;
    }
}

QByteArray SimulatedSonyCamera::objectInfo(const QString &name, quint16 format, qint64 size) const
{
    ObjectInfoFields fields;
    fields.format = format;
    fields.size = quint32(std::min<qint64>(size, 0xFFFFFFFF));
    fields.name = name;
    fields.captureDate = QStringLiteral("20260101T090000");
    return objectInfoDataset(fields);
}

} // namespace lumivare::testing
