#include "host/platform/machine_id.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare::host;

namespace {

class MachineIdTest : public ::testing::Test {
protected:
    // The sources, with each file written when its content is given.
    MachineIdSources sources(const char *machineId, const char *productUuid)
    {
        MachineIdSources s{dir_.filePath("machine-id"), dir_.filePath("product_uuid")};
        write(s.machineIdFile, machineId);
        write(s.productUuidFile, productUuid);
        return s;
    }

    static void write(const QString &path, const char *text)
    {
        QFile::remove(path);
        if (!text)
            return;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir_;
};

constexpr char kMachineId[] = "4f3c9d2a8b1e47c6a5d0e9f8b7c6a5d4\n";
constexpr char kUuid[] = "1B2C3D4E-5F60-4718-92A3-B4C5D6E7F809\n";

TEST_F(MachineIdTest, MachineIdFirstThenTheProductUuidElseNone)
{
    const QString fromMachineId = appSpecificId(QByteArray::fromHex("4f3c9d2a8b1e47c6a5d0e9f8b7c6a5d4"));
    const QString fromUuid = appSpecificId(QByteArray::fromHex("1B2C3D4E5F60471892A3B4C5D6E7F809"));
    struct Case {
        const char *machineId;
        const char *productUuid;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {kMachineId, kUuid, fromMachineId},
        {nullptr, kUuid, fromUuid},
        {"uninitialized\n", kUuid, fromUuid}, // first boot not finished
        {"", kUuid, fromUuid},
        {"4F3C9D2A8B1E47C6A5D0E9F8B7C6A5D4\n", kUuid, fromUuid}, // not the file's form
        {"00000000000000000000000000000000\n", nullptr, std::nullopt},
        {nullptr, "00000000-0000-0000-0000-000000000000\n", std::nullopt},
        {nullptr, "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF\n", std::nullopt},
        {nullptr, "Not Settable\n", std::nullopt},
        {nullptr, nullptr, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readMachineId(sources(c.machineId, c.productUuid)), c.expected)
            << (c.machineId ? c.machineId : "(none)") << " / " << (c.productUuid ? c.productUuid : "(none)");
}

TEST_F(MachineIdTest, TheAnswerIsStableAndDoesNotShowTheRawId)
{
    const auto first = readMachineId(sources(kMachineId, nullptr));
    ASSERT_TRUE(first.has_value());
    // What `systemd-id128 machine-id --app-specific=957b5cc5d834432ea2df9b8cd4380466 --uuid` answers
    // on a computer with this machine id.
    EXPECT_EQ(*first, "4CA60F15-8AA3-4F5C-855A-95564EEB8E4D");
    EXPECT_EQ(readMachineId(sources(kMachineId, nullptr)), first);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$")
                    .match(*first)
                    .hasMatch())
        << first->toStdString();
    EXPECT_FALSE(QString(*first).remove('-').contains("4F3C9D2A", Qt::CaseInsensitive));
    EXPECT_NE(readMachineId(sources("5f3c9d2a8b1e47c6a5d0e9f8b7c6a5d4\n", nullptr)), first);
}

} // namespace
