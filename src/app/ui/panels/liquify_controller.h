#pragma once
// One liquify session on one photo: the brush settings, the session's own working grid, the dab
// rule that turns pointer positions into grid changes, and the pinch view. Lives on the UI thread
// from the moment the photo's stored grid and aspect are known until the session ends; the stored
// grid stays untouched until the panel's "Done" writes this one.

#include "engine/liquify/liquify_field.h"
#include "library/photo.h"

#include <QMatrix4x4>
#include <QObject>
#include <QPointF>

#include <memory>
#include <optional>

namespace lumivare::ui {

// The brush settings to change together; each one not given keeps its value.
struct LiquifySettings {
    std::optional<LiquifyTool> tool{};
    std::optional<double> size{};
    std::optional<double> density{};
    std::optional<double> pressure{};
    std::optional<double> rate{};
    std::optional<bool> showMask{};
};

class LiquifyController : public QObject {
    Q_OBJECT
public:
    static constexpr double kSize = 0.3;
    static constexpr double kDensity = 0.4;
    static constexpr double kPressure = 0.2;
    static constexpr double kRate = 0.1;

    // stored: the photo's saved grid, copied so that it stays as it was; none: an empty grid for
    // the aspect (width / height).
    LiquifyController(PhotoPtr photo, const std::optional<LiquifyField> &stored, double aspect,
                      QObject *parent = nullptr);

    LiquifyTool tool() const { return tool_; }
    double size() const { return size_; }
    double density() const { return density_; }
    double pressure() const { return pressure_; }
    double rate() const { return rate_; }
    bool showMask() const { return showMask_; }
    const PhotoPtr &photo() const { return photo_; }
    const LiquifyField &field() const { return *field_; }
    // The same grid for the viewer, which renders from a copy it takes itself.
    std::shared_ptr<const LiquifyField> sharedField() const { return field_; }
    // Raised by every change of the grid, so that the viewer knows a new render is due.
    int revision() const { return revision_; }
    // The grid was touched in this session: "Done" has something to write.
    bool hasChanges() const { return changed_; }
    const std::optional<QPointF> &lastPoint() const { return lastPoint_; }
    const QMatrix4x4 &view() const { return view_; }

    // The dab's parameters that the settings stand for: the radius as a fraction of the grid's
    // longer side, the weight, and the speed of twirl, pinch and bloat.
    double radius() const { return size_ * 0.19 + 0.01; }
    double strength() const { return pressure_ * 0.85 + 0.15; }
    double rateFactor() const { return rate_ * 9 + 1; }

    // Only twirl, pinch and bloat have a speed.
    static bool usesRate(LiquifyTool tool);
    // The tools that act where the brush rests; warp and the pushes need movement.
    static bool dabsAtStart(LiquifyTool tool);

    // No clamping: the sliders deliver 0..1.
    void set(const LiquifySettings &settings);
    // Points are fractions of the photo as displayed, from its top-left corner.
    void start(QPointF point);
    void move(QPointF point);
    void end();
    // Clears the displacement and the frozen mask of every cell.
    void resetAll();
    void setView(const QMatrix4x4 &view);

signals:
    void changed();

private:
    void dab(QPointF point, double dx, double dy);
    void touched();

    PhotoPtr photo_;
    std::shared_ptr<LiquifyField> field_;
    LiquifyTool tool_ = LiquifyTool::warp;
    double size_ = kSize;
    double density_ = kDensity;
    double pressure_ = kPressure;
    double rate_ = kRate;
    bool showMask_ = true;
    int revision_ = 0;
    bool changed_ = false;
    std::optional<QPointF> lastPoint_;
    QMatrix4x4 view_;
};

} // namespace lumivare::ui
