#pragma once

#include <QByteArray>

#include <QCoro/QCoroTask>

#include <array>

class QImage;

namespace lumivare::ui {

// The tones of a rendered preview in 64 bins per channel; bin i counts the pixels whose 8-bit
// value divided by 4 is i.
struct Histogram {
    static constexpr int kBins = 64;
    using Counts = std::array<int, kBins>;

    Counts red{};
    Counts green{};
    Counts blue{};
    Counts luminance{};

    // The histogram of the encoded preview, decoded off the UI thread at 160 pixels wide. Fails
    // with an Error when the bytes are no readable picture.
    static QCoro::Task<Histogram> of(QByteArray encoded);
    // The counting alone, of an image in any format.
    static Histogram count(const QImage &image);

    int peak() const;

    bool operator==(const Histogram &) const = default;
};

} // namespace lumivare::ui
