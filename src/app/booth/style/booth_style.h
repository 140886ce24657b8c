#pragma once
// The booth customer's style step, shared by the kiosk and the event controllers (each owns one
// and is its host): the style editor's state and operations, writing the applied style into new
// shots, and making each styled shot's edited copy for Drive, one run per photo at a time.
// UI thread only.

#include "booth/style/booth_style_host.h"
#include "booth/style/kiosk_style.h"
#include "engine/model/adjustments.h"
#include "library/photo.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QPromise>
#include <QString>

#include <memory>
#include <optional>

namespace lumivare {

class BoothStyle {
public:
    explicit BoothStyle(BoothStyleHost &host);
    ~BoothStyle();
    BoothStyle(const BoothStyle &) = delete;
    BoothStyle &operator=(const BoothStyle &) = delete;

    const KioskStyle &style() const { return style_; }
    const KioskStyle &appliedStyle() const { return appliedStyle_; }
    bool styleOpen() const { return styleOpen_; }
    const PhotoPtr &stylePhoto() const { return stylePhoto_; }
    double suggestedStrength() const { return suggestedStrength_; }
    // The last edit was a preview during a drag.
    bool styleDragging() const { return styleDragging_; }
    // Edited at least once; only the host's reset for a new customer clears it.
    bool styleEdited() const { return styleEdited_; }
    // The host sets both styles itself at the start of its style step.
    void setStyles(const KioskStyle &style);
    // The host's own style step: the photo the editor shows, the suggestion for its look, taking
    // the edited style as the applied one without the editor, and a new customer's state (both
    // styles, editor closed, no photo, suggestion 1, not edited). None of them notifies.
    void setStylePhoto(PhotoPtr photo) { stylePhoto_ = std::move(photo); }
    void setSuggestedStrength(double strength) { suggestedStrength_ = strength; }
    void commitStyle()
    {
        appliedStyle_ = style_;
        styleDragging_ = false;
    }
    void resetStyle(const KioskStyle &style)
    {
        style_ = appliedStyle_ = style;
        styleOpen_ = styleDragging_ = styleEdited_ = false;
        stylePhoto_.reset();
        suggestedStrength_ = 1;
    }

    // Opens the editor on the shot (else the session's last, else the kiosk's sample) while the
    // host is shooting and no capture is in flight; a running countdown is cancelled.
    void openStyle(PhotoPtr photo = nullptr);
    void chooseLook(const QString &lookId);
    void setLookStrength(double strength) { editStrength(strength, false); }
    void previewLookStrength(double strength) { editStrength(strength, true); }
    void setTone(std::optional<double> exposure, std::optional<double> contrast)
    {
        editTone(exposure, contrast, false);
    }
    void previewTone(std::optional<double> exposure, std::optional<double> contrast)
    {
        editTone(exposure, contrast, true);
    }
    void setBeauty(const QString &id, double amount) { editBeauty(id, amount, false); }
    void previewBeauty(const QString &id, double amount) { editBeauty(id, amount, true); }
    // Keeps the edited style; closeStyle discards it. Both do nothing while the editor is closed.
    void applyStyle();
    void closeStyle();

    // The edits the style (the one on screen when none is given) gives the shot.
    Adjustments styled(const Photo &photo, const std::optional<KioskStyle> &style = std::nullopt) const;
    // Writes the applied style into the shots, with their history steps.
    void styleShots(const QList<PhotoPtr> &photos);
    // Exports the shot's edited copy and queues it for Drive; nothing while a run for the photo
    // is under way. Failures go to the application log only.
    void makeEdited(const PhotoPtr &photo);
    QCoro::Task<> exportShots(QList<PhotoPtr> photos);
    bool styling(const Photo &photo) const { return runs_.contains(photo.path); }
    // The runs under way; the host waits for them before it finishes a session.
    QList<QFuture<void>> stylingRuns() const { return runs_.values(); }

    double suggestFor(const QString &lookId) const;
    // The photo's findings that the quality filter checks; none before the photo was checked.
    QualityIssues issuesOf(const Photo &photo) const;

private:
    static QCoro::Task<> runEdited(BoothStyle *self, std::weak_ptr<int> life, PhotoPtr photo,
                                   std::shared_ptr<QPromise<void>> done);

    void touch();
    void notify();
    void edit(const KioskStyle &next, bool preview);
    void editStrength(double strength, bool preview);
    void editTone(std::optional<double> exposure, std::optional<double> contrast, bool preview);
    void editBeauty(const QString &id, double amount, bool preview);
    void close(bool keep);
    std::optional<Preset> lookOf(const QString &lookId) const;
    QString failureLine(const Photo &photo, const QString &error) const;

    BoothStyleHost &host_;
    KioskStyle style_ = KioskStyle::initial();
    KioskStyle appliedStyle_ = KioskStyle::initial();
    bool styleOpen_ = false;
    PhotoPtr stylePhoto_;
    double suggestedStrength_ = 1;
    bool styleDragging_ = false;
    bool styleEdited_ = false;
    QHash<QString, QFuture<void>> runs_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0); // runs outliving this check it
};

} // namespace lumivare
