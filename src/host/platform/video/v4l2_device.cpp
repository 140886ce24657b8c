/*
 * Brings a V4L2 node from closed to streaming in one call and then serves its frames without
 * copying them. Opening follows the order V4L2 asks for: capabilities, format, buffers mapped and
 * queued, stream on; a failure at any step returns early and the destructor undoes what was
 * reached. After that each readFrame borrows a filled buffer from the driver, shows it to the
 * handler and queues it again. The driver's answers, not the requested values, decide the size and
 * the number of buffers.
 */
#include "host/platform/video/v4l2_device.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <map>

#include <sys/mman.h>
#include <unistd.h>

namespace lumivare::host {

namespace {

V4l2Device::Opened failed(CaptureFailure failure, int errorNumber = 0)
{
    return {nullptr, failure, errorNumber ? systemErrorText(errorNumber) : QString()};
}

V4l2Device::Opened failedWith(int errorNumber)
{
    return failed(captureFailureOf(errorNumber), errorNumber);
}

std::optional<CaptureFormat> formatOf(__u32 fourcc)
{
    switch (fourcc) {
    case V4L2_PIX_FMT_MJPEG:
    case V4L2_PIX_FMT_JPEG:
        return CaptureFormat::mjpeg;
    case V4L2_PIX_FMT_YUYV:
        return CaptureFormat::yuyv;
    default:
        return std::nullopt;
    }
}

// Steps count from the minimum: 1920 fits 640 to 2560 in steps of 16 (1280 is 80 steps) but not in
// steps of 48 (1280 leaves 32). A step of 0 or 1 allows every value in the range and skips the
// division.
bool fits(__u32 value, __u32 minimum, __u32 maximum, __u32 step)
{
    return value >= minimum && value <= maximum && (step <= 1 || (value - minimum) % step == 0);
}

// The sizes the card offers in the format; when it lists none, the full HD size, which the
// driver then adjusts to what it has.
QList<QSize> sizesOf(int fd, __u32 fourcc)
{
    QList<QSize> sizes;
    v4l2_frmsizeenum size{};
    size.pixel_format = fourcc;
    for (size.index = 0; xioctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index) {
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            sizes << QSize(int(size.discrete.width), int(size.discrete.height));
            continue;
        }
        const v4l2_frmsize_stepwise &range = size.stepwise;
        // The chooser looks for full HD as an exact entry, so a range that contains it must list
        // it. A range up to 3840 x 2160 yields both sizes; with the maximum alone, the larger one
        // would be chosen.
        if (fits(kFullHdSize.width(), range.min_width, range.max_width, range.step_width) &&
            fits(kFullHdSize.height(), range.min_height, range.max_height, range.step_height))
            sizes << kFullHdSize;
        sizes << QSize(int(range.max_width), int(range.max_height));
        break; // a range is the only entry
    }
    if (sizes.isEmpty())
        sizes << kFullHdSize;
    return sizes;
}

std::chrono::microseconds timestampOf(const v4l2_buffer &buffer)
{
    // A stamp of zero counts as unknown even when the flags claim a clock. Otherwise 12 s and
    // 345678 us become 12345678 us.
    const bool unknown = (buffer.flags & V4L2_BUF_FLAG_TIMESTAMP_MASK) == V4L2_BUF_FLAG_TIMESTAMP_UNKNOWN ||
                         (buffer.timestamp.tv_sec == 0 && buffer.timestamp.tv_usec == 0);
    if (unknown) // the moment it is taken is the nearest we know
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    return std::chrono::seconds(buffer.timestamp.tv_sec) + std::chrono::microseconds(buffer.timestamp.tv_usec);
}

} // namespace

V4l2Device::Opened V4l2Device::open(const V4l2Target &target)
{
    FileDescriptor fd(openVideoNode(target.node));
    if (!fd.valid())
        return failedWith(errno);

    v4l2_capability caps{};
    if (xioctl(fd.get(), VIDIOC_QUERYCAP, &caps) < 0)
        return failedWith(errno);
    if (!target.busInfo.isEmpty() && fixedText(caps.bus_info, sizeof caps.bus_info) != target.busInfo)
        return failed(CaptureFailure::notConnected); // another device took the node's number
    if (!canStreamVideo(caps))
        return failed(CaptureFailure::noFormat);

    std::map<CaptureFormat, __u32> fourccs;
    QList<OfferedSize> offered;
    v4l2_fmtdesc description{};
    description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    for (description.index = 0; xioctl(fd.get(), VIDIOC_ENUM_FMT, &description) == 0; ++description.index) {
        const std::optional<CaptureFormat> format = formatOf(description.pixelformat);
        if (!format)
            continue;
        const bool known = fourccs.count(*format) > 0; // MJPEG and JPEG both name motion JPEG
        if (!known)
            for (const QSize &size : sizesOf(fd.get(), description.pixelformat))
                offered.append({*format, size});
        // The sizes come from whichever of the two is listed first, but the MJPEG code wins in
        // either order: it replaces an earlier JPEG, and a later JPEG does not replace it.
        if (!known || description.pixelformat == V4L2_PIX_FMT_MJPEG)
            fourccs[*format] = description.pixelformat;
    }
    const std::optional<ChosenFormat> chosen = chooseCaptureFormat(offered);
    if (!chosen)
        return failed(CaptureFailure::noFormat);

    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = __u32(chosen->size.width());
    format.fmt.pix.height = __u32(chosen->size.height());
    format.fmt.pix.pixelformat = fourccs[chosen->format];
    format.fmt.pix.field = V4L2_FIELD_ANY;
    if (xioctl(fd.get(), VIDIOC_S_FMT, &format) < 0)
        return failedWith(errno);
    // VIDIOC_S_FMT may succeed with other values than those asked for and writes them back.
    // Another size is accepted and stored below; another format is not, since frames would be
    // labelled wrongly.
    if (formatOf(format.fmt.pix.pixelformat) != chosen->format || format.fmt.pix.width == 0 ||
        format.fmt.pix.height == 0)
        return failed(CaptureFailure::noFormat);

    std::unique_ptr<V4l2Device> device(new V4l2Device());
    device->node_ = target.node;
    device->format_ = {chosen->format, QSize(int(format.fmt.pix.width), int(format.fmt.pix.height))};
    device->bytesPerLine_ = int(format.fmt.pix.bytesperline);
    // Packed YUYV takes two bytes a pixel, so a row of 1920 pixels without a stated stride has
    // 3840 bytes.
    if (device->bytesPerLine_ == 0 && chosen->format == CaptureFormat::yuyv)
        device->bytesPerLine_ = device->format_.size.width() * 2;

    v4l2_requestbuffers request{};
    request.count = kBuffers;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (xioctl(fd.get(), VIDIOC_REQBUFS, &request) < 0)
        return failedWith(errno);
    device->fd_ = std::move(fd); // from here on the destructor gives everything back
    // The driver may grant fewer buffers than requested. With a single one it would have nothing
    // to fill while the handler reads. No system call failed here, so ENOMEM supplies the text.
    if (request.count < 2)
        return failed(CaptureFailure::other, ENOMEM);

    for (__u32 index = 0; index < request.count; ++index) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = index;
        if (xioctl(device->fd(), VIDIOC_QUERYBUF, &buffer) < 0)
            return failedWith(errno);
        void *start = ::mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, device->fd(), buffer.m.offset);
        if (start == MAP_FAILED)
            return failedWith(errno);
        // Recorded before queueing, so the destructor unmaps it even when VIDIOC_QBUF fails. The
        // position in buffers_ equals the driver's index, which readFrame relies on.
        device->buffers_.push_back({start, buffer.length});
        if (xioctl(device->fd(), VIDIOC_QBUF, &buffer) < 0)
            return failedWith(errno);
    }

    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (xioctl(device->fd(), VIDIOC_STREAMON, &type) < 0)
        return failedWith(errno);
    // Set only after VIDIOC_STREAMON succeeded; the destructor stops the stream by this flag.
    device->streaming_ = true;
    return {std::move(device), CaptureFailure::none, QString()};
}

// The stream stops first, so the driver no longer fills the buffers when they are unmapped. The
// descriptor, a member, goes after this body and is still usable in it.
V4l2Device::~V4l2Device()
{
    if (streaming_) {
        int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        xioctl(fd(), VIDIOC_STREAMOFF, &type);
    }
    for (const Buffer &buffer : buffers_)
        ::munmap(buffer.start, buffer.length);
}

// Gives a buffer back to the driver. A buffer not given back is lost to the stream, so a failure
// turns the read into an end and tells the caller to stop.
bool V4l2Device::requeue(v4l2_buffer &buffer, Read &read)
{
    if (xioctl(fd(), VIDIOC_QBUF, &buffer) == 0)
        return true;
    const int error = errno;
    read = {Read::Kind::ended, captureEndOf(error), systemErrorText(error)};
    return false;
}

V4l2Device::Read V4l2Device::readFrame(const std::function<void(const CaptureFrame &)> &handler)
{
    Read read;
    auto dequeue = [&](v4l2_buffer &buffer) {
        buffer = {};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        if (xioctl(fd(), VIDIOC_DQBUF, &buffer) == 0)
            return true;
        const int error = errno;
        // EAGAIN only means that no buffer is filled, and leaves the read as it was: nothing on
        // the first call, frame in the loop that drops late ones.
        if (error != EAGAIN)
            read = {Read::Kind::ended, captureEndOf(error), systemErrorText(error)};
        return false;
    };

    v4l2_buffer buffer;
    if (!dequeue(buffer))
        return read;
    read.kind = Read::Kind::frame;
    // The kind is frame even for a buffer that is skipped: the device did deliver, and the caller
    // takes that as a sign of life. The index is checked before it is used on buffers_.
    const bool usable = buffer.index < buffers_.size() && !(buffer.flags & V4L2_BUF_FLAG_ERROR) && buffer.bytesused > 0;
    if (usable && handler) {
        CaptureFrame frame;
        frame.format = format_.format;
        frame.width = format_.size.width();
        frame.height = format_.size.height();
        frame.bytesPerLine = bytesPerLine_;
        frame.data = static_cast<const uchar *>(buffers_[buffer.index].start);
        // Limited to the mapped length, so the size never reaches past the mapping whatever the
        // driver reports.
        frame.size = qsizetype(std::min<size_t>(buffer.bytesused, buffers_[buffer.index].length));
        frame.timestamp = timestampOf(buffer);
        handler(frame);
    }
    // Only after the handler has returned, because from here on the driver may overwrite the bytes
    // the frame pointed to.
    if (!requeue(buffer, read))
        return read;
    // What came in while the handler ran is stale by now.
    while (dequeue(buffer))
        if (!requeue(buffer, read))
            return read;
    // The loop stops on EAGAIN or on a real failure. A failure has made the read an end, which is
    // reported although a frame was already handled.
    return read.kind == Read::Kind::ended ? read : Read{Read::Kind::frame, CaptureEnd::error, QString()};
}

bool V4l2Device::nodeGone() const
{
    // Only a missing path counts as gone; a check that fails for another reason does not end the
    // stream.
    return ::access(QFile::encodeName(node_).constData(), F_OK) != 0 && errno == ENOENT;
}

} // namespace lumivare::host
