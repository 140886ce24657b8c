/*
 * Shows the controller's rendered JPEG fitted to the widget, or a spinner or an error text in its
 * place. The controller's changed signal runs refresh, which starts a decode on another thread
 * when the bytes are new; the finished decode stores the image and runs refresh again. decoded_
 * holds the bytes last asked for and decides both whether to decode and whether a result still
 * counts.
 */
#include "ui/panels/id_photo_preview.h"

#include "base/off_thread.h"
#include "editing/id_photo_controller.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_spinner.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace lumivare::ui {

namespace {

constexpr int kSpinner = 36;

// The rendered picture, drawn into whatever box the preview gives it.
class PictureBox : public QWidget {
public:
    PictureBox(const QImage &image, QWidget *parent) : QWidget(parent), image_(image) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), image_);
    }

private:
    // Refers to the preview's own image_, so a new picture needs no handing over, but it does need
    // an update() call.
    const QImage &image_;
};

// Runs before translation, so "Bad state: No face" is looked up as "No face".
QString withoutStatePrefix(QString message)
{
    static const QString prefix = QStringLiteral("Bad state: ");
    if (message.startsWith(prefix))
        message.remove(0, prefix.size());
    return message;
}

} // namespace

IdPhotoPreview::IdPhotoPreview(IdPhotoController &tool, Clock &clock, QWidget *parent)
    : QWidget(parent), tool_(tool), picture_(new PictureBox(image_, this)),
      spinner_(new BusySpinner(clock, kSpinner, this)), error_(new QLabel(this))
{
    setObjectName(QStringLiteral("id-photo-preview"));
    picture_->setObjectName(QStringLiteral("id-preview-image"));
    spinner_->setObjectName(QStringLiteral("id-preview-spinner"));
    error_->setObjectName(QStringLiteral("id-preview-error"));
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    auto *shadow = new QGraphicsDropShadowEffect(picture_);
    shadow->setBlurRadius(kShadowBlur);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, int(255 * kShadowOpacity)));
    picture_->setGraphicsEffect(shadow);
    connect(&tool_, &IdPhotoController::changed, this, &IdPhotoPreview::refresh);
    restyle();
    refresh();
}

QRect IdPhotoPreview::imageRect() const
{
    if (image_.isNull())
        return {};
    // Scales up as well as down: a 600 x 800 picture in a 500 x 400 widget becomes 300 x 400 at x
    // = 100, y = 0.
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void IdPhotoPreview::refresh()
{
    const std::optional<IdPreview> &preview = tool_.preview();
    // An error left from before does not count while a new run is under way.
    const bool failed = preview && preview->error && !preview->running;
    if (preview && preview->image && *preview->image != decoded_)
        decode(*preview->image);
    if (failed) {
        error_->setText(l10n::tr(withoutStatePrefix(*preview->error)));
        // A failure replaces the picture: it belongs to settings that are no longer current.
        image_ = QImage();
        // Clearing the bytes makes a decode still under way drop its result, and lets the same
        // picture be decoded again later.
        decoded_.clear();
    }
    error_->setVisible(failed);
    picture_->setVisible(!failed && !image_.isNull());
    // The spinner shows only when there is no picture at all; during a new run the old picture
    // stays.
    spinner_->setVisible(!failed && image_.isNull());
    place();
}

void IdPhotoPreview::decode(const QByteArray &bytes)
{
    // Set before the work starts, so a refresh in the meantime does not decode the same bytes
    // twice.
    decoded_ = bytes;
    [](QPointer<IdPhotoPreview> self, QByteArray encoded) -> QCoro::Task<> {
        auto decoding = runOffThread([encoded] { return QImage::fromData(encoded, "JPEG"); });
        QImage image = co_await std::move(decoding);
        // The widget may be gone by now, which the QPointer reveals.
        if (!self || self->decoded_ != encoded)
            co_return; // a newer picture is on its way
        self->image_ = std::move(image);
        self->refresh();
        // A new picture of the same size leaves the geometry as it was, which would cause no
        // repaint by itself.
        self->picture_->update();
    }(QPointer<IdPhotoPreview>(this), bytes);
}

void IdPhotoPreview::place()
{
    picture_->setGeometry(imageRect());
    spinner_->setGeometry(
        QRect(QPoint((width() - kSpinner) / 2, (height() - kSpinner) / 2), QSize(kSpinner, kSpinner)));
    error_->setGeometry(rect().adjusted(16, 0, -16, 0));
}

void IdPhotoPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void IdPhotoPreview::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new parent can bring a different theme, so the lookup is repeated then too.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange)
        restyle();
}

void IdPhotoPreview::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme)
        return;
    applyTextStyle(*error_, theme->text.titleMedium);
    spinner_->setColor(theme->colors.accent);
}

} // namespace lumivare::ui
