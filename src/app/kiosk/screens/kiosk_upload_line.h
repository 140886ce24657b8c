#pragma once

#include "cloud/online_order.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace lumivare {

// A bar 8 high with rounded ends, filled to a fraction in green over the line colour.
class KioskUploadBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 8;

    explicit KioskUploadBar(QWidget *parent = nullptr);
    void setFraction(qreal fraction);
    qreal fraction() const { return fraction_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal fraction_ = 0;
};

// How far the upload of a session's photos to Drive has come, keyed "kiosk-qr-uploads": the
// all-done line once every shot is up, else the counts, a bar and the word that the rest follow.
class KioskUploadLine : public QWidget {
    Q_OBJECT
public:
    // The green of the counts on Drive.
    static constexpr QRgb kDoneColor = 0xFF1E9E4A;

    explicit KioskUploadLine(QWidget *parent = nullptr);

    void setCounts(const UploadCounts &counts);
    const UploadCounts &counts() const { return counts_; }
    // Centres the texts (under a centred code), else they start at the left.
    void setCentred(bool centred);
    // Styles the parts for the theme in force at the line.
    void restyle();
    // Every shot of at least one is on Drive.
    static bool allDone(const UploadCounts &counts) { return counts.shots >= 1 && counts.uploaded >= counts.shots; }

protected:
    bool event(QEvent *event) override;

private:
    void fill();

    UploadCounts counts_;
    QWidget *done_;
    QHBoxLayout *doneRow_;
    QLabel *doneIcon_;
    QLabel *doneText_;
    QWidget *progress_;
    QLabel *parts_;
    KioskUploadBar *bar_;
    QLabel *later_;
};

} // namespace lumivare
