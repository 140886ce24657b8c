/*
 * Picks one format and size from a card's offers in two passes: an exact full HD match first, then
 * the largest area.
 */
#include "host/platform/video/capture_format.h"

namespace lumivare::host {

std::optional<ChosenFormat> chooseCaptureFormat(const QList<OfferedSize> &offered)
{
    for (CaptureFormat format : {CaptureFormat::mjpeg, CaptureFormat::yuyv})
        for (const OfferedSize &offer : offered)
            if (offer.format == format && offer.size == kFullHdSize)
                return ChosenFormat{format, offer.size};

    std::optional<ChosenFormat> largest;
    auto area = [](QSize size) { return qint64(size.width()) * size.height(); };
    // Only a strictly larger area replaces the choice, so MJPEG, tried first, keeps a tie; YUYV at
    // 1600 x 1200 still beats MJPEG at 1280 x 720.
    for (CaptureFormat format : {CaptureFormat::mjpeg, CaptureFormat::yuyv})
        for (const OfferedSize &offer : offered)
            if (offer.format == format && !offer.size.isEmpty() && (!largest || area(offer.size) > area(largest->size)))
                largest = ChosenFormat{format, offer.size};
    return largest;
}

} // namespace lumivare::host
