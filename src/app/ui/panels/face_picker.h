#pragma once

#include "engine/model/adjustments.h"
#include "engine/model/fraction_rect.h"
#include "engine/pool/engine_job.h"
#include "library/photo.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <set>
#include <vector>

class QLabel;

namespace lumivare::ui {

class ChoiceChip;
class FaceCrop;

// Limits the portrait edits of a photo with two faces or more to some of them: "All" and one chip
// per face, stored as the centres of the picked faces in faceTargets. Takes no room with fewer
// than two faces. Follows the photo's adjustments in place (refresh).
class FacePicker : public QWidget {
public:
    // The new adjustments of the photo and the history label (English).
    using OnChange = std::function<void(const Adjustments &, const QString &label)>;

    FacePicker(PhotoPtr photo, AnalysisSummary summary, OnChange onChange, QWidget *parent = nullptr);

    // The faces that the stored targets pick (the render's own rule).
    static std::set<int> picked(const std::vector<FractionRect> &faces, const QList<double> &targets);

    // Whether the stored choice reads as every face.
    bool allState() const;
    // The photo's choice as stored now.
    void refresh();

private:
    class FaceChip;

    void tapFace(int index);
    void choose(const std::set<int> &faces);
    void loadImage();

    PhotoPtr photo_;
    AnalysisSummary summary_;
    OnChange onChange_;
    ChoiceChip *all_ = nullptr;
    QList<FaceChip *> chips_;
    QLabel *caption_ = nullptr;
};

} // namespace lumivare::ui
