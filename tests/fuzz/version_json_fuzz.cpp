// libFuzzer target: the update site's version document and the offer kept from it. Built by
// scripts/fuzz.
#include "base/json_read.h"
#include "cloud/update/app_update.h"
#include "cloud/update/update_check.h"

#include <QJsonDocument>

#include <cstdint>
#include <cstdlib>

using namespace lumivare;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonObject document = QJsonDocument::fromJson(bytes).object();
    try {
        const std::optional<QString> version = json::readText(document, u"version");
        if (version) {
            // The order of versions is total: a version is never older than itself.
            if (UpdateCheck::compareVersions(*version, *version) != 0)
                std::abort();
            (void)UpdateCheck::compareVersions(*version, QStringLiteral("1.4.2"));
        }
        if (const std::optional<QJsonObject> platform = json::readObject(document, UpdateCheck::platformKey())) {
            (void)validSha(json::readText(*platform, u"sha256").value_or(QString()).trimmed().toLower());
            (void)QUrl(json::readText(*platform, u"url").value_or(QString()));
        }
        (void)json::readTrue(document, u"force");
    } catch (const Error &) {
        // A value of the wrong type: the check gives up, as it does for a bad document.
    }
    if (const std::optional<AppUpdate> kept = AppUpdate::fromJson(document)) {
        (void)kept->points();
        const std::optional<AppUpdate> again = AppUpdate::fromJson(kept->toJson());
        if (!again || again->version != kept->version)
            std::abort();
    }
    return 0;
}
