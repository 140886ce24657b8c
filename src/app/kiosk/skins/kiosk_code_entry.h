#pragma once

#include "base/clock.h"
#include "cloud/online_order.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace lumivare {

class KioskController;

// The typed session code of a skin's welcome screen: up to six digits, the last refusal and the
// shake that follows it. Keys do nothing while the controller is busy, so at most one submit is
// in flight. The screen that owns it repaints on changed() and moves its code on shaken().
class KioskCodeEntry : public QObject {
    Q_OBJECT
public:
    static constexpr int kLength = 6;
    static constexpr Milliseconds kShake{420};
    static constexpr qreal kSwing = 12;

    enum class Box { filled, active, empty };

    explicit KioskCodeEntry(KioskController &kiosk, QObject *parent = nullptr);
    ~KioskCodeEntry() override;

    const QString &code() const { return code_; }
    const std::optional<QString> &error() const { return error_; }
    bool busy() const;
    bool canSubmit() const;

    void digit(QChar digit);
    void clear();
    void back();
    // Sends the code; a refusal empties it, keeps the words and shakes. An answer that comes
    // after the entry has gone is dropped.
    QCoro::Task<> submit();

    // The state of the box at a position and its element key ("kiosk-pin-box-3-active").
    Box box(int position) const;
    static QString boxKey(int position, Box state);

    // 0 at rest, running to 1 over the shake.
    qreal shakeValue() const;
    qreal shakeOffset() const { return shakeOffset(shakeValue()); }
    static qreal shakeOffset(qreal value);

signals:
    void changed();
    void shaken(qreal offset);

private:
    void startShake();
    void shakeFrame();

    KioskController &kiosk_;
    Clock &clock_;
    QString code_;
    std::optional<QString> error_;
    std::optional<QDateTime> shakeStart_;
    std::unique_ptr<Timer> shakeFrames_;
};

// How far the photos of a finished session have reached its page: n is the files of the order
// when there is a booking, else the session's shots.
struct KioskUploadFigure {
    qint64 photos = 0;
    qint64 uploaded = 0;
    bool all = false;

    // counts: those of the booking, none without one.
    static KioskUploadFigure of(const std::optional<UploadCounts> &counts, qint64 shots);
    // "All 8" or "5 / 8".
    QString text() const;
    // "8 photos".
    QString photosText() const;
};

// The time left before the kiosk starts over, rounded up to whole seconds ("00:05").
QString kioskCountdownText(Milliseconds left);

} // namespace lumivare
