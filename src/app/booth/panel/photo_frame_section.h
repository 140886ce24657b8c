#pragma once

#include "booth/core/frame_styles.h"

#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class QLabel;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class FrameChooser;
class SwitchRow;

// "Frame on every photo": the export service's overlay, its preview, its switch ("booth-frame")
// and the choice of the frame ("booth-photo-frames").
class PhotoFrameSection : public QWidget {
public:
    static constexpr int kPreviewHeight = 120;

    PhotoFrameSection(AppController &app, QWidget *parent = nullptr);

    void refresh();

private:
    QCoro::Task<> chooseFrame(std::optional<BoothFrameStyle> style, std::optional<QString> picked);
    QCoro::Task<> pickFrame();
    void loadPreview(const QString &path);

    AppController &app_;
    QLabel *explanation_;
    QLabel *preview_;
    SwitchRow *switch_;
    FrameChooser *frames_;
    // The frame file the preview shows, and its change time.
    QString shownPath_;
    qint64 shownTime_ = -1;
};

} // namespace lumivare::ui
