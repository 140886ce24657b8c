/*
 * Drives one update round from the version document to the installer. check() first settles the
 * record left by an earlier install, then fetches the document, publishes an offer in available_
 * and, if it is installable, continues into download(), which fills installerPath_ and downloaded_
 * for install(). Preferences carry state across restarts: the pending record and the version whose
 * notes were seen. After a wait, a QPointer is tested before members are touched, because the
 * object may be gone by then; check() and install() log errors rather than pass them on.
 */
#include "cloud/update/update_check.h"

#include "base/enum_names.h"
#include "base/json_read.h"
#include "base/paths.h"
#include "base/preferences.h"
#include "cloud/cloud_log.h"
#include "cloud/http_exchange.h"
#include "cloud/installer/app_installer.h"
#include "cloud/installer/version_order.h"
#include "cloud/web_address.h"

#include <QDebug>
#include <QDir>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QRegularExpression>

#ifndef LUMIVARE_UPDATE_SITE
#define LUMIVARE_UPDATE_SITE ""
#endif
#ifndef LUMIVARE_VERSION
#define LUMIVARE_VERSION "0"
#endif

namespace lumivare {

using namespace std::chrono_literals;

namespace {

const QString kPending = QStringLiteral("update.pending");
const QString kWhatsNewSeen = QStringLiteral("update.whatsNewSeen");

// Only strict Base64 that decodes to 64 bytes (88 characters with padding) counts; anything else
// leaves the offer without a signature, and check() then does not mark it installable.
std::optional<QByteArray> signatureOf(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(text->trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 64)
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

QString toText(UpdateStage stage)
{
    static constexpr EnumName<UpdateStage> kNameRows[] = {
        {UpdateStage::none, "none"},     {UpdateStage::downloading, "downloading"},
        {UpdateStage::ready, "ready"},   {UpdateStage::installing, "installing"},
        {UpdateStage::failed, "failed"},
    };
    static constexpr auto kNames = enumNames("UpdateStage", kNameRows);
    return kNames.name(stage, UpdateStage::none);
}

UpdateCheck::Setup UpdateCheck::programSetup()
{
    const QString site = QStringLiteral(LUMIVARE_UPDATE_SITE);
    QUrl document;
    if (!site.isEmpty()) {
        document = QUrl(site);
        QString path = document.path();
        // Site paths "/app" and "/app/" both give "/app/version.json".
        if (path.endsWith(u'/'))
            path.chop(1);
        document.setPath(path + QStringLiteral("/version.json"));
    }
    return {document, QStringLiteral(LUMIVARE_VERSION), QDir(paths::appSupport()).filePath(QStringLiteral("updates")),
            AppInstaller::forPlatform()};
}

// ownPreferences_ is declared before preferences_, so the object exists when the reference is
// bound to it.
UpdateCheck::UpdateCheck(QObject *parent)
    : QObject(parent), setup_(programSetup()), ownPreferences_(std::make_unique<Preferences>()),
      preferences_(*ownPreferences_), clock_(Clock::system()), network_(new QNetworkAccessManager(this))
{
}

// The caller keeps ownership of preferences and clock, which are held by reference and must
// outlive this object.
UpdateCheck::UpdateCheck(Setup setup, Preferences &preferences, Clock &clock, QObject *parent)
    : QObject(parent), setup_(std::move(setup)), preferences_(preferences), clock_(clock),
      network_(new QNetworkAccessManager(this))
{
}

// Defined here because the unique_ptr needs the complete Preferences type, which the header only
// declares.
UpdateCheck::~UpdateCheck() = default;

int UpdateCheck::compareVersions(const QString &a, const QString &b)
{
    return lumivare::compareVersions(a, b);
}

QCoro::Task<> UpdateCheck::check()
{
    if (checkStarted_)
        co_return;
    // Set before the first wait, so a call made while the check is running returns too.
    checkStarted_ = true;
    const QPointer<UpdateCheck> self(this);
    try {
        current_ = setup_.current;
        try {
            pendingWhatsNew();
        } catch (const std::exception &error) {
            qCDebug(lcUpdate).noquote() << "what's new:" << error.what();
        }
        if (!setup_.document.isValid() || setup_.document.isEmpty())
            throw StateError(QStringLiteral("no update site is set"));

        QNetworkRequest request(setup_.document);
        request.setRawHeader("Cache-Control", "no-cache");
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        auto fetching = exchange(*network_, clock_, request, "GET", QByteArray(), HttpLimits{10s, std::nullopt});
        const HttpAnswer answer = co_await fetching;
        if (!self)
            co_return;
        if (answer.status != 200)
            co_return;

        QJsonParseError parseError;
        const QJsonDocument parsed = QJsonDocument::fromJson(answer.body, &parseError);
        if (parseError.error != QJsonParseError::NoError || !parsed.isObject())
            throw json::TypeError(QStringLiteral("the version document is not a JSON object"));
        const QJsonObject document = parsed.object();
        const std::optional<QString> version = json::readText(document, u"version");

        // The document may describe the running version itself; its notes are then offered, unless
        // the pending record already supplied them.
        if (!whatsNew_ && version && compareVersions(*version, *current_) == 0) {
            try {
                offerWhatsNew(parse(document, *version, QString()));
            } catch (const std::exception &error) {
                qCDebug(lcUpdate).noquote() << "what's new:" << error.what();
            }
        }

        const std::optional<QJsonObject> platform = json::readObject(document, platformKey());
        // validSha() accepts lowercase digits only, so an uppercase checksum is normalised here.
        const QString checksum =
            platform ? json::readText(*platform, u"sha256").value_or(QString()).trimmed().toLower() : QString();
        const std::optional<QString> url = platform ? json::readText(*platform, u"url") : std::nullopt;
        // Running 1.4, a document for 1.4 or 1.3 ends the check here; 1.5 goes on.
        if (!version || !url || compareVersions(*version, *current_) <= 0)
            co_return;

        available_ = parse(document, *version, checksum);
        bool canInstall = false;
        // Without a checksum, signature or installer the offer is still published, but with
        // installable_ false.
        if (available_->sha && available_->signature && setup_.installer) {
            // The local shared_ptr keeps the installer alive if this object is destroyed during
            // the wait.
            const std::shared_ptr<AppInstaller> installer = setup_.installer;
            auto asking = installer->canInstall();
            canInstall = co_await asking;
            if (!self)
                co_return;
        }
        installable_ = canInstall;
        emit changed();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        qCDebug(lcUpdate).noquote() << error.what();
    }
    if (installable_) {
        auto downloading = download();
        co_await downloading;
    }
}

// Compares the record written by install() with the running version, so current_ must be set.
// Running 1.5, a record for 1.5 means success and is offered, one for 1.6 is kept because that
// install has not taken effect, and one for 1.4 or an unreadable one is removed.
void UpdateCheck::pendingWhatsNew()
{
    const std::optional<QString> pending = preferences_.text(kPending);
    if (!pending)
        return;
    const std::optional<AppUpdate> record = AppUpdate::fromJson(QJsonDocument::fromJson(pending->toUtf8()).object());
    if (record && compareVersions(record->version, *current_) == 0) {
        offerWhatsNew(*record);
        // The update has taken effect: the record has done its job.
        preferences_.remove(kPending);
        return;
    }
    if (record && compareVersions(record->version, *current_) > 0)
        return;
    preferences_.remove(kPending);
}

// A checksum or signature text in the wrong form is left unset rather than treated as an error, so
// the offer can still be shown.
AppUpdate UpdateCheck::parse(const QJsonObject &document, const QString &version, const QString &checksum) const
{
    AppUpdate update;
    update.version = version;
    const std::optional<QJsonObject> platform = json::readObject(document, platformKey());
    update.url = QUrl(platform ? json::readText(*platform, u"url").value_or(QString()) : QString());
    update.notes = json::readText(document, u"notes").value_or(QString());
    const QString image = json::readText(document, u"image").value_or(QString());
    if (!image.isEmpty()) {
        // Shown in the update dialog: a picture from the web, never a file of this computer.
        const QUrl address(image, QUrl::TolerantMode);
        if (isWebAddress(address))
            update.image = address;
        else
            qCDebug(lcUpdate).noquote() << "the image is not a web address: " + image;
    }
    update.sha = validSha(checksum);
    update.signature = platform ? signatureOf(json::readText(*platform, u"sig")) : std::nullopt;
    update.force = json::readTrue(document, u"force");
    return update;
}

// Needs something to show, either a bullet point or a picture, and a version not yet marked seen
// by whatsNewShown().
void UpdateCheck::offerWhatsNew(const AppUpdate &update)
{
    if (update.points().isEmpty() && !update.image)
        return;
    if (preferences_.text(kWhatsNewSeen) == update.version)
        return;
    whatsNew_ = update;
    emit changed();
}

void UpdateCheck::dismiss()
{
    // Only the offer goes: installerPath_ and downloaded_ stay, so a finished download can still
    // be installed.
    available_.reset();
    emit changed();
}

QCoro::Task<> UpdateCheck::whatsNewShown()
{
    if (!whatsNew_)
        co_return;
    // Copied first, because the reset destroys the string it comes from.
    const QString version = whatsNew_->version;
    whatsNew_.reset();
    preferences_.setText(kWhatsNewSeen, version);
    co_return;
}

QCoro::Task<> UpdateCheck::install()
{
    // installerPath_ is set only after the archive matched its checksum. A failed install leaves
    // it set, so a further call may try again.
    if (!installerPath_ || stage_ == UpdateStage::installing)
        co_return;
    const QPointer<UpdateCheck> self(this);
    stage_ = UpdateStage::installing;
    emit changed();
    try {
        if (!setup_.installer)
            throw StateError(QStringLiteral("this program cannot install updates"));
        // Saved before the installer runs, since a successful install ends the process; the next
        // start reads it in pendingWhatsNew().
        if (available_)
            preferences_.setText(kPending,
                                 QString::fromUtf8(QJsonDocument(available_->toJson()).toJson(QJsonDocument::Compact)));
        // The checksum and signature are those of the offer the archive was verified against.
        const AppUpdate offer = downloaded_.value_or(AppUpdate{});
        InstallPackage package{*installerPath_, offer.sha.value_or(QString()), offer.signature.value_or(QByteArray()),
                               offer.version};
        const std::shared_ptr<AppInstaller> installer = setup_.installer;
        auto installing = installer->install(std::move(package));
        co_await installing;
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        qCDebug(lcUpdate).noquote() << "install:" << error.what();
        stage_ = UpdateStage::failed;
        emit changed();
    }
}

} // namespace lumivare
