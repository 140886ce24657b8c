#pragma once

#include "engine/pool/engine_job.h"
#include "library/photo.h"

#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class QLabel;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class FacePicker;

// What the vision analysis found in a photo, above the face tools: one line with an icon, and
// the face picker below it when the photo has two faces or more. Each photo version (path and
// revision) is analysed once per process and shared by every banner; a failed analysis is not
// kept, so a banner made later tries again, while the banner that saw it fail keeps showing the
// failure. Follows the library's notifications in place.
class AnalysisBanner : public QWidget {
public:
    using Analyze = std::function<QCoro::Task<AnalysisSummary>(PhotoPtr)>;
    enum class State { running, failed, done };

    // analyze: default AppController::analyze.
    AnalysisBanner(AppController &app, PhotoPtr photo, Analyze analyze = {}, QWidget *parent = nullptr);
    ~AnalysisBanner() override;

    // The photo version's key in the shared results: path, "#", revision.
    static QString cacheKey(const Photo &photo);

    State state() const;
    QString text() const;
    // nullptr unless the finished analysis holds two faces or more.
    FacePicker *picker() const { return picker_; }

    // One analysis of one photo version (internal).
    struct Entry;

private:
    class Line;

    void follow();
    void showEntry();

    AppController &app_;
    PhotoPtr photo_;
    Analyze analyze_;
    QString key_;
    std::shared_ptr<Entry> entry_;
    Line *line_;
    FacePicker *picker_ = nullptr;
};

} // namespace lumivare::ui
