#pragma once

#include "camera/tether_choices.h"
#include "engine/model/frame_style.h"

#include <QObject>
#include <QString>

#include <optional>

namespace lumivare {

class Preferences;

// The changes of TetherSettings::update; only the fields given change.
struct TetherUpdate {
    std::optional<TetherFormat> format = std::nullopt;
    std::optional<TetherPreview> preview = std::nullopt;
    std::optional<TetherNextEffect> nextEffect = std::nullopt;
    std::optional<TetherNaming> naming = std::nullopt;
    std::optional<QString> customName = std::nullopt;
};

// The photographer's choices for tethered shooting, kept under the "tether." preference keys.
// Built with defaults; load fills it from the store and from then on every change is written
// back. Every change emits changed() once.
class TetherSettings : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxCountdown = 30;

    explicit TetherSettings(QObject *parent = nullptr);

    TetherFormat format() const { return format_; }
    TetherPreview preview() const { return preview_; }
    TetherNextEffect nextEffect() const { return nextEffect_; }
    TetherNaming naming() const { return naming_; }
    const QString &customName() const { return customName_; }
    std::optional<FrameStyle> autoFrame() const { return autoFrame_; }
    bool mirror() const { return mirror_; }
    int countdown() const { return countdown_; }
    const QString &hdmiInput() const { return hdmiInput_; }
    qint64 sequence() const { return sequence_; }

    // Keeps the store and reads every key; missing keys and unknown names keep the current value.
    void load(Preferences &store);

    void update(const TetherUpdate &changes);
    // Clamped to 0..30 seconds.
    void setCountdown(int seconds);
    void setMirror(bool mirror);
    void setAutoFrame(std::optional<FrameStyle> style);
    void setHdmiInput(const QString &input);

    // The new base name (no extension) of a shot whose camera base name is `name`. The custom
    // name is made safe for a file name first (a blank result counts as "Session"); in sequence
    // mode the running number is taken and advanced.
    QString nameFor(const QString &name);

signals:
    void changed();

private:
    void save();

    TetherFormat format_ = TetherFormat::jpeg;
    TetherPreview preview_ = TetherPreview::locateLatest;
    TetherNextEffect nextEffect_ = TetherNextEffect::syncPrevious;
    TetherNaming naming_ = TetherNaming::original;
    QString customName_ = QStringLiteral("Session");
    std::optional<FrameStyle> autoFrame_;
    bool mirror_ = false;
    int countdown_ = 5;
    QString hdmiInput_ = QStringLiteral("auto");
    qint64 sequence_ = 1;

    Preferences *store_ = nullptr;
};

} // namespace lumivare
