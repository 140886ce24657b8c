// The Sony live view source, on its own and inside the tether's live view loop.
#include "sony_rig.h"

#include "host/camera/sony/sony_live_view.h"

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

const QByteArray kPicture = QByteArray::fromHex("ffd8ffe000104a464946ffd9");

// A live view buffer: the picture's offset, some header, the picture.
QByteArray buffer(const QByteArray &picture)
{
    // The offset is a little-endian 8: four bytes of offset plus four of header. That header is
    // itself a tiny FF D8 FF D9 picture, so code that scanned from the start and ignored the
    // offset would return the wrong bytes.
    return QByteArray::fromHex("08000000") + QByteArray::fromHex("ffd8ffd9") + picture;
}

} // namespace

TEST(SonyLiveView, EachAnswerBecomesAFrame)
{
    using Scripted = SimulatedSonyCamera::Scripted;
    struct Case {
        const char *what;
        std::optional<Scripted> script;
        std::optional<QByteArray> buffer;
        LiveViewFrame::Kind kind;
        QString text;
        QList<quint16> opcodes;
    };
    // The two commands treat errors differently. On GetObjectInfo 0x2009 means no picture yet and
    // ends the frame there, while another error is ignored and GetObject still sent. On GetObject
    // 0x200F means not ready, and busy (0x2019) is a failure with its code in the text.
    const Case cases[] = {
        {"a picture", std::nullopt, buffer(kPicture), LiveViewFrame::Kind::jpeg, "", {0x1008, 0x1009}},
        {"no picture yet (0x2009)", std::nullopt, std::nullopt, LiveViewFrame::Kind::notReady, "", {0x1008}},
        {"GetObjectInfo fails otherwise: read anyway",
         Scripted{0x1008, 0xFFFFC002u, std::nullopt, 0x2002},
         buffer(kPicture),
         LiveViewFrame::Kind::jpeg,
         "",
         {0x1008, 0x1009}},
        {"GetObject access denied",
         Scripted{0x1009, 0xFFFFC002u, std::nullopt, 0x200F},
         buffer(kPicture),
         LiveViewFrame::Kind::notReady,
         "",
         {0x1008, 0x1009}},
        {"GetObject busy is a failure",
         Scripted{0x1009, 0xFFFFC002u, std::nullopt, 0x2019},
         buffer(kPicture),
         LiveViewFrame::Kind::failed,
         "Sony GetObject 0xFFFFC002 -> 0x2019",
         {0x1008, 0x1009}},
        {"no JPEG in the buffer",
         std::nullopt,
         QByteArray(64, 'x'),
         LiveViewFrame::Kind::failed,
         "no JPEG in Sony live view data",
         {0x1008, 0x1009}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The tether is never started here, so the traffic holds nothing but the commands of the
        // source under test.
        SonyRig rig;
        rig.sony->setLiveViewBuffer(c.buffer);
        if (c.script)
            rig.sony->answerNext(*c.script);
        SonyLiveView source(rig.camera->ptpSession());

        bool begun = false;
        source.begin([&](ErrorText error) { begun = !error; });
        bool ended = false;
        source.end([&] { ended = true; });
        EXPECT_TRUE(begun && ended) << "begin and end complete at once";
        EXPECT_TRUE(rig.sony->traffic().isEmpty()) << "and send nothing";

        std::optional<LiveViewFrame> frame;
        source.frame([&](LiveViewFrame answer) { frame = answer; });
        // Both commands finish without simulated time passing, so one settle() is enough for the
        // answer.
        rig.settle();
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->kind, c.kind);
        EXPECT_EQ(frame->text, c.text);
        if (c.kind == LiveViewFrame::Kind::jpeg) {
            EXPECT_EQ(frame->bytes, kPicture);
        }
        QList<quint16> opcodes;
        for (const SimulatedSonyCamera::Exchange &exchange : rig.sony->traffic()) {
            // 0xFFFFC002 is the live view picture's handle, and each command must carry it as its
            // sole parameter.
            EXPECT_EQ(exchange.parameters, (QList<quint32>{0xFFFFC002}));
            opcodes << exchange.opcode;
        }
        EXPECT_EQ(opcodes, c.opcodes);
    }
}

TEST(SonyLiveView, TheTethersLoopShowsPicturesOnceConnectedAndHoldsThemBackDuringADownload)
{
    SonyRig rig;
    rig.sony->setLiveViewBuffer(buffer(kPicture));
    std::optional<ErrorText> early;
    // Before the handshake the request is turned down within the call, and the later start() must
    // still work.
    rig.tether->liveView().start([&](ErrorText error) { early = error; });
    EXPECT_EQ(early, std::optional<ErrorText>(QString("The camera is not ready yet")));

    rig.start();
    QList<QByteArray> frames;
    // Set before live view starts, so that the first picture isn't missed.
    rig.tether->liveView().setOnFrame([&](const QByteArray &jpeg) { frames << jpeg; });
    std::optional<ErrorText> started;
    rig.tether->liveView().start([&](ErrorText error) { started = error; });
    rig.run(500ms);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(*started, std::nullopt);
    ASSERT_GE(frames.size(), 5);
    EXPECT_EQ(frames.first(), kPicture);

    // A shot arrives: no new picture is asked for between its GetObjectInfo and its GetObject (a
    // picture asked for before may still finish in between).
    rig.sony->addShot({"DSC00001.JPG", QByteArray(4000, 's'), 0x3801});
    // The rig passes the camera's event on to the tether's ptpEvent().
    rig.sony->usb()->sendEvent(0xC203);
    rig.run(300ms);
    ASSERT_EQ(rig.saved.size(), 1);
    const QList<SimulatedSonyCamera::Exchange> traffic = rig.sony->traffic();
    // Index of the first command with this opcode and handle, or -1. The cast keeps both returns
    // the same type, which the deduced return type of the lambda needs.
    auto at = [&](quint16 opcode, quint32 handle) {
        for (qsizetype i = 0; i < traffic.size(); ++i) {
            if (traffic[i].opcode == opcode && traffic[i].parameters.value(0) == handle)
                return i;
        }
        return qsizetype(-1);
    };
    // 0xFFFFC001 is the shot's handle, one below that of live view, which tells the two kinds of
    // GetObjectInfo apart.
    const qsizetype info = at(0x1008, 0xFFFFC001);
    const qsizetype object = at(0x1009, 0xFFFFC001);
    // Checked first because a missing command gives -1, which would otherwise pass as an earlier
    // position.
    ASSERT_GE(info, 0);
    ASSERT_GT(object, info);
    // Only GetObjectInfo is ruled out, since each picture begins with it; a GetObject in between
    // belongs to a picture already under way.
    for (qsizetype i = info + 1; i < object; ++i)
        EXPECT_NE(traffic[i].opcode, 0x1008) << "a picture asked for during the download";
    const qsizetype framesBefore = frames.size();
    rig.run(300ms);
    EXPECT_GT(frames.size(), framesBefore) << "and live view goes on";
    EXPECT_TRUE(rig.tether->liveView().active());
}
