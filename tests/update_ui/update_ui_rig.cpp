/*
 * Sets up and takes down the surroundings of an update check in a window. The constructor fixes
 * the language and theme, puts the archive on the local site and makes the window. offer()
 * describes that same archive, and run() makes checks that read the site's document and share one
 * folder, preferences and clock. finish() ends what the site or the clock still holds back, and
 * the destructor calls it before it destroys the window and then the check.
 */
#include "update_ui/update_ui_rig.h"

#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QCryptographicHash>

namespace lumivare::testing {

UpdateUiRig::UpdateUiRig()
{
    l10n::Language::instance().set(l10n::AppLanguage::en);
    ui::applyTheme(*qApp, ui::buildTheme(ui::Brightness::light, false));
    EXPECT_TRUE(temp.isValid());
    EXPECT_TRUE(site.listen());
    site.setFile(archivePath, archive);
    open = [this](const QString &address) { opened.append(address); };
    window = std::make_unique<ui::RouteStack>();
    root = new QWidget;
    window->setRoot(root);
    window->resize(800, 640);
}

UpdateUiRig::~UpdateUiRig()
{
    finish();
    window.reset();
    drainEvents();
    updates.reset();
    drainEvents();
    l10n::Language::instance().resetForTesting();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

QJsonObject UpdateUiRig::offer(bool checksum, bool force) const
{
    // The sig is 64 equal bytes in base64, so only sha256 depends on the content of the archive.
    QJsonObject platform{{"url", site.fileUrl(archivePath).toString()},
                         {"sig", QString::fromLatin1(QByteArray(64, 's').toBase64())}};
    if (checksum)
        platform["sha256"] = QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex());
    return QJsonObject{
        {"version", "2.0.0"}, {"notes", "Faster export; New looks"}, {"force", force}, {"linux", platform}};
}

std::unique_ptr<UpdateCheck> UpdateUiRig::run(bool canInstall, const QString &current)
{
    return std::make_unique<UpdateCheck>(UpdateCheck::Setup{site.documentUrl(), current,
                                                            temp.filePath(QStringLiteral("updates")),
                                                            canInstall ? installer : nullptr},
                                         preferences, clock);
}

void UpdateUiRig::checkUntil(UpdateCheck &check, const std::function<bool()> &condition)
{
    check.check();
    // A failed ASSERT leaves only this function; the calling test runs on unless it looks for the
    // fatal failure itself.
    ASSERT_TRUE(processEventsUntil(condition));
    drainEvents();
}

void UpdateUiRig::finish()
{
    // A held download first has to reach the point where the site holds it.
    if (updates && updates->stage() == UpdateStage::downloading) {
        EXPECT_TRUE(processEventsUntil([this] { return site.server().heldBodies() > 0; }));
    }
    site.server().releaseBodies();
    site.server().releaseHeads();
    drainEvents();
    // Two hours outlast the one hour that SteeredInstaller::install() sleeps. The drain before it
    // lets a released download reach that sleep first; a sleep begun after the advance would not
    // end.
    clock.advance(std::chrono::hours(2));
    drainEvents();
}

} // namespace lumivare::testing
