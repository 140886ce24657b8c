#pragma once

#include "qr/qr_code.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace lumivare::ui {

// The one painter of QR codes: the text's symbol in a square of `size` logical pixels, dark
// modules on the light colour, with a quiet zone of that many modules (0: none) inside the
// square. Modules are whole pixels where they can be, centred in the square. A text that no
// QR code holds paints the light square alone.
class QrView : public QWidget {
public:
    QrView(QString text, int size, QColor dark = Qt::black, QColor light = Qt::white, int quietZone = 4,
           QWidget *parent = nullptr);

    const QString &text() const { return text_; }
    // Encodes again only when the text differs.
    void setText(const QString &text);
    // The colours of the modules and of the square; repaints when they differ.
    void setColors(const QColor &dark, const QColor &light);
    // Whether the text was encoded.
    bool hasCode() const { return code_.has_value(); }
    const std::optional<QrCode> &code() const { return code_; }

    QSize sizeHint() const override { return QSize(size_, size_); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void encode();

    QString text_;
    int size_;
    QColor dark_, light_;
    int quietZone_;
    std::optional<QrCode> code_;
};

} // namespace lumivare::ui
