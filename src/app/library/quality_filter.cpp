/*
 * Keeps the upload checks the studio has switched on and intersects them with a photo's findings,
 * starting from all checks until load() brings the stored choice.
 */
#include "library/quality_filter.h"

#include "base/preferences.h"

namespace lumivare {

QualityFilter::QualityFilter(QObject *parent)
    : QObject(parent), checks_(kAllQualityIssues.begin(), kAllQualityIssues.end())
{
}

QCoro::Task<> QualityFilter::load(Preferences &preferences)
{
    preferences_ = &preferences;
    enabled_ = preferences.truth(QString::fromLatin1(kEnabledKey)).value_or(enabled_);
    if (const auto names = preferences.texts(QString::fromLatin1(kChecksKey))) {
        QualityIssues checks;
        for (const QString &name : *names)
            if (const auto issue = qualityIssueFromName(name))
                checks.insert(*issue);
        // Replaces the whole set: a stored list without a known name leaves no checks, so
        // blocking() then holds nothing back.
        checks_ = std::move(checks);
    }
    emit changed();
    co_return;
}

QualityIssues QualityFilter::blocking(const Photo &photo) const
{
    if (!enabled_ || photo.uploadAnyway || !photo.issues)
        return {};
    QualityIssues held;
    // Findings whose check is switched off are dropped, so a photo can have issues and still pass.
    for (QualityIssue issue : *photo.issues)
        if (checks_.count(issue))
            held.insert(issue);
    return held;
}

} // namespace lumivare
