/*
 * Wraps the V4L2 system calls: a descriptor owner that can be moved but not copied, open and ioctl
 * calls that carry on after a signal, and two readers of V4L2 structures. Failed calls come back
 * as -1 with errno left as the system set it, so the caller decides what to report.
 */
#include "host/platform/video/v4l2_ioctl.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace lumivare::host {

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        // release() empties the source, so its destructor has nothing left to close.
        fd_ = other.release();
    }
    return *this;
}

int FileDescriptor::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

int openVideoNode(const QString &node)
{
    const QByteArray path = QFile::encodeName(node);
    int fd;
    do
        fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int xioctl(int fd, unsigned long request, void *argument)
{
    int result;
    do
        result = ::ioctl(fd, request, argument);
    while (result < 0 && errno == EINTR);
    return result;
}

bool canStreamVideo(const v4l2_capability &caps)
{
    // With V4L2_CAP_DEVICE_CAPS set, capabilities covers the whole device and device_caps just
    // this node.
    const __u32 own = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
    return (own & V4L2_CAP_VIDEO_CAPTURE) && (own & V4L2_CAP_STREAMING);
}

QString fixedText(const __u8 *field, size_t size)
{
    const char *text = reinterpret_cast<const char *>(field);
    // A field filled to its last byte has no NUL, so the search stops at size.
    return QString::fromUtf8(text, qsizetype(strnlen(text, size))).trimmed();
}

} // namespace lumivare::host
