/*
 * Offers a row of face chips that choose which faces the portrait edits change. The choice is not
 * stored here: it is worked out from the face targets in the photo's adjustments whenever it is
 * needed. A tap hands changed adjustments to onChange_, and refresh() shows what the photo then
 * holds. The crops' image is decoded off the thread and reaches the chips later, so they first
 * appear with a plain surface.
 */
#include "ui/panels/face_picker.h"

#include "base/off_thread.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/panels/chips.h"
#include "ui/panels/face_crop.h"
#include "ui/theme/studio_theme.h"
#include "vision/face_pick.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr int kDecodeWidth = 800; // the crops are small: no need for the full file

QImage decodeForCrops(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    // The height limit is 100 times the width, so in practice the width decides: 4000 by 3000
    // becomes 800 by 600. Narrower images are not enlarged, and an unknown size, reported as -1,
    // is read unscaled.
    if (size.width() > kDecodeWidth)
        reader.setScaledSize(size.scaled(kDecodeWidth, kDecodeWidth * 100, Qt::KeepAspectRatio));
    // A failed read gives a null image, which FaceCrop shows as its plain surface.
    return reader.read();
}

} // namespace

// One face: its crop, framed, with its number at the bottom left.
class FacePicker::FaceChip : public QAbstractButton {
public:
    // The crop is 4 pixels smaller than the chip and sits 2 pixels in, which leaves a margin for
    // the frame; a child covers what its parent paints beneath it. The index counts from 0, the
    // number in the tooltip from 1.
    FaceChip(int index, FractionRect face, double aspect, QWidget *parent)
        : QAbstractButton(parent), index_(index), crop_(new FaceCrop(face, aspect, FaceCrop::kSide - 4, this))
    {
        setObjectName(QStringLiteral("face-%1").arg(index));
        setFixedSize(FaceCrop::kSide, FaceCrop::kSide);
        setCursor(Qt::PointingHandCursor);
        crop_->move(2, 2);
        setToolTip(l10n::tr(QStringLiteral("Face {n}"), {{QStringLiteral("n"), index + 1}}));
    }

    FaceCrop *crop() const { return crop_; }
    void setPicked(bool picked)
    {
        picked_ = picked;
        update();
    }
    bool isPicked() const { return picked_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const StudioThemeData *theme = StudioTheme::find(this);
        if (!theme)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal border = picked_ ? 2 : 1;
        painter.setPen(QPen(picked_ ? theme->colors.accent : theme->colors.line, border));
        painter.setBrush(Qt::NoBrush);
        // A pen draws half its width to each side of the line, so the frame is inset by half the
        // border: 1 pixel for a picked chip, half a pixel otherwise.
        painter.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 5, 5);
    }

private:
    int index_;
    FaceCrop *crop_;
    bool picked_ = false;
};

namespace {

// The face's number over the bottom left of its crop.
class FaceNumber : public QLabel {
public:
    FaceNumber(int n, QWidget *parent) : QLabel(QString::number(n), parent)
    {
        setObjectName(QStringLiteral("face-number"));
        // Lets clicks through to the chip below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont small = font();
        small.setPixelSize(10);
        small.setWeight(QFont::DemiBold);
        setFont(small);
        setAlignment(Qt::AlignCenter);
        setFixedSize(16, 14);
        // With a side of 48 the top is at 31 and the height is 14, so the label ends 3 pixels
        // above the chip's bottom, the same gap as at the left.
        move(3, FaceCrop::kSide - 17);
    }
    void setPicked(bool picked)
    {
        picked_ = picked;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const StudioThemeData *theme = StudioTheme::find(this);
        if (!theme)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(picked_ ? theme->colors.accent : QColor(0, 0, 0, 150));
        painter.drawRoundedRect(QRectF(rect()), 3, 3);
        painter.setPen(picked_ ? theme->colors.onAccent : QColor(Qt::white));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool picked_ = false;
};

} // namespace

FacePicker::FacePicker(PhotoPtr photo, AnalysisSummary summary, OnChange onChange, QWidget *parent)
    : QWidget(parent), photo_(std::move(photo)), summary_(std::move(summary)), onChange_(std::move(onChange))
{
    setObjectName(QStringLiteral("face-picker"));
    // With one face or none there is nothing to choose. The picker stays hidden without height,
    // and refresh() later stops at its check of caption_.
    if (summary_.faces.size() < 2) {
        setVisible(false);
        setFixedHeight(0);
        return;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(6);

    auto *title = new QLabel(l10n::tr(QStringLiteral("APPLY TO")), this);
    title->setObjectName(QStringLiteral("face-picker-title"));
    QFont small = title->font();
    small.setPixelSize(11);
    small.setWeight(QFont::DemiBold);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    title->setFont(small);
    column->addWidget(title);

    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    // An empty set stands for all faces, in choose() as in allState().
    all_ = new ChoiceChip(
        l10n::tr(QStringLiteral("All")), false, [this] { choose({}); }, row);
    all_->setObjectName(QStringLiteral("faces-all"));
    all_->setFixedHeight(FaceCrop::kSide);
    line->addWidget(all_);
    for (size_t i = 0; i < summary_.faces.size(); ++i) {
        auto *chip = new FaceChip(int(i), summary_.faces[i], summary_.aspect, row);
        // Made after the chip's crop, so it is stacked above it. No pointer is kept: the chip owns
        // the label, and refresh() finds it with findChild().
        new FaceNumber(int(i) + 1, chip);
        connect(chip, &QAbstractButton::clicked, this, [this, i] { tapFace(int(i)); });
        chips_.append(chip);
        line->addWidget(chip);
    }
    line->addStretch(1);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("face-picker-row"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Takes ownership of the row, which was made without a parent.
    scroll->setWidget(row);
    scroll->setFixedHeight(FaceCrop::kSide + 14);
    scroll->viewport()->setAutoFillBackground(false);
    row->setAutoFillBackground(false);
    column->addWidget(scroll);

    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("face-picker-caption"));
    caption_->setWordWrap(true);
    column->addWidget(caption_);
    // Has to follow the creation of caption_, since refresh() does nothing without it.
    refresh();
    loadImage();
}

std::set<int> FacePicker::picked(const std::vector<FractionRect> &faces, const QList<double> &targets)
{
    return pickedFaces(faces, targets);
}

// Picking no face and picking every face count as the same state.
bool FacePicker::allState() const
{
    const std::set<int> chosen = picked(summary_.faces, photo_->adjustments.faceTargets);
    return chosen.empty() || chosen.size() == summary_.faces.size();
}

void FacePicker::refresh()
{
    if (!caption_)
        return;
    const std::set<int> chosen = picked(summary_.faces, photo_->adjustments.faceTargets);
    const bool all = allState();
    all_->setChecked(all);
    for (FaceChip *chip : chips_) {
        // A chip's place in chips_ is its face's index. While all faces apply, only the "All" chip
        // is marked, even if the targets name every face.
        const bool on = !all && chosen.contains(int(chips_.indexOf(chip)));
        chip->setPicked(on);
        if (auto *number = chip->findChild<FaceNumber *>())
            number->setPicked(on);
    }
    caption_->setText(all ? l10n::tr(QStringLiteral("Portrait edits change every face."))
                          : l10n::tr(QStringLiteral("Portrait edits change only the picked faces.")));
}

void FacePicker::tapFace(int index)
{
    // The first tap from "All" starts with an empty set and so picks that face alone. Later taps
    // toggle: with faces 0 and 2 picked, tapping 2 leaves 0, and tapping 0 as well empties the
    // set, which choose() turns back into "All".
    std::set<int> chosen = allState() ? std::set<int>{} : picked(summary_.faces, photo_->adjustments.faceTargets);
    if (!chosen.erase(index))
        chosen.insert(index);
    choose(chosen);
}

void FacePicker::choose(const std::set<int> &faces)
{
    if (!onChange_)
        return;
    // Both cases are stored as an empty list, so "All" has a single stored form. With three faces,
    // adding the third to the first two gives "All".
    if (faces.empty() || faces.size() == summary_.faces.size()) {
        onChange_(photo_->adjustments.copyWith({.faceTargets = QList<double>{}}), QStringLiteral("Faces: all"));
        return;
    }
    QList<double> targets;
    QStringList numbers;
    for (const int f : faces) {
        const FractionRect &box = summary_.faces[size_t(f)];
        // Each face is stored as its centre, x then y: a box at 0.4, 0.3 of size 0.2 by 0.2 adds
        // 0.5 and 0.4. The set is ordered, so the numbers in the label rise, as in "Faces: 1, 3".
        targets << box.x + box.w / 2 << box.y + box.h / 2;
        numbers << QString::number(f + 1);
    }
    onChange_(photo_->adjustments.copyWith({.faceTargets = targets}),
              QStringLiteral("Faces: ") + numbers.join(QStringLiteral(", ")));
}

// The path is copied into the worker's lambda, so the decoding thread does not touch the photo or
// the picker.
void FacePicker::loadImage()
{
    // Started outside the coroutine: a temporary inside a co_await expression is not safe here.
    QCoro::Task<QImage> decoding = runOffThread([path = photo_->path] { return decodeForCrops(path); });
    // The lambda captures nothing and takes its state as parameters. The lambda object is gone at
    // the end of this statement, while the parameters live on in the coroutine's frame.
    [](QPointer<FacePicker> self, QCoro::Task<QImage> pending) -> QCoro::Task<> {
        QImage image;
        try {
            image = co_await std::move(pending);
        } catch (const std::exception &) {
            co_return; // the chips keep their plain surface
        }
        // The picker may have been destroyed during the decoding.
        if (!self)
            co_return;
        // The chips share one image: copies of a QImage share their pixels, and each crop draws
        // its own part.
        for (FaceChip *chip : self->chips_)
            chip->crop()->setImage(image);
    }(this, std::move(decoding));
}

} // namespace lumivare::ui
