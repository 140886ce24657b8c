// libFuzzer target: the answers of Google Drive (new ids, folders, errors) and the entries of the
// upload queue made from them. Built by scripts/fuzz.
#include "base/errors.h"
#include "cloud/drive/drive_entry.h"
#include "cloud/drive/drive_errors.h"
#include "cloud/drive_rest/drive_http.h"
#include "cloud/drive_target.h"

#include <QJsonDocument>

#include <cstdint>

using namespace lumivare;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)driveIdOf(bytes);
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    // A record of the wrong shape is refused with json::TypeError, which the callers catch.
    try {
        (void)DriveFolder::fromJson(object);
    } catch (const Error &) {
    }
    try {
        (void)DriveTarget::fromJson(object);
    } catch (const Error &) {
    }
    for (const int status : {200, 308, 401, 403, 404, 500}) {
        try {
            checkDriveAnswer(DriveAnswer{status, bytes, {}}, [] {});
        } catch (const Error &) {
        }
    }
    // Never fails: what cannot be read is the path of an original.
    (void)DriveEntry::parse(QString::fromUtf8(bytes));
    return 0;
}
