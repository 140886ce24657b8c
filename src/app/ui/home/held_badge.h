#pragma once
// The mark of a photo that the quality filter keeps off Google Drive, and the sheet that says why
// and lets the user upload it anyway.

#include "library/photo.h"
#include "ui/widgets/modal_overlay.h"

#include <QAbstractButton>

#include <QCoro/QCoroTask>

#include <functional>

class QLabel;
class QPushButton;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

// The issues' translated labels in lower case, joined by ", ".
QString heldReasonsText(const QualityIssues &issues);

// A small warning-coloured circle with a white exclamation mark ("held-badge"); a tap runs the
// action. Its accessible name is "Not uploaded: {reasons}".
class HeldBadge : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kCircle = 14;
    static constexpr int kMargin = 4;

    HeldBadge(QualityIssues issues, std::function<void()> onTap, QWidget *parent = nullptr);
    void setIssues(QualityIssues issues);
    const QualityIssues &issues() const { return issues_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslate();

    QualityIssues issues_;
};

// The bottom sheet "held_reasons": the title, the line, one row per issue ("held-{issue}") and
// "Upload anyway" ("held-upload"), which closes the sheet and asks for the upload.
class HeldSheet : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int kWidth = 480;
    static constexpr int kButtonHeight = 44;

    explicit HeldSheet(const QualityIssues &issues, QWidget *parent = nullptr);

signals:
    void uploadChosen();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();

    QualityIssues issues_;
    QLabel *title_ = nullptr;
    QLabel *line_ = nullptr;
    QList<QLabel *> icons_;
    QList<QLabel *> labels_;
    QList<QLabel *> descriptions_;
    QPushButton *upload_ = nullptr;
    bool restyling_ = false;
};

// Opens the held-back sheet for the photo over the screen; completes when the sheet closes.
// "Upload anyway" without a signed-in Drive account only says so; otherwise the photo is released
// and queued, and the screen, while it exists, says it is uploading.
QCoro::Task<> showHeldSheet(QWidget *screen, AppController &controller, PhotoPtr photo);

} // namespace lumivare::ui
