#pragma once
// Small helpers of the V4L2 layer around the system calls.

#include <QString>

#include <linux/videodev2.h>

namespace lumivare::host {

// An owned file descriptor, closed on destruction.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor &&other) noexcept : fd_(other.release()) {}
    FileDescriptor &operator=(FileDescriptor &&other) noexcept;
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    int release();

private:
    int fd_;
};

// Opens a video node for streaming without blocking reads; -1 with errno set on failure.
int openVideoNode(const QString &node);

// ioctl, repeated when a signal interrupts it; -1 with errno set on failure.
int xioctl(int fd, unsigned long request, void *argument);

// Whether the node's own capabilities say single-planar video capture with streaming I/O.
bool canStreamVideo(const v4l2_capability &caps);

// A NUL-padded text field of a V4L2 structure.
QString fixedText(const __u8 *field, size_t size);

} // namespace lumivare::host
