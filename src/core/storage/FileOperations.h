#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace tuckbay {

// The system calls that decide whether a layout reached the disk. Tests put a failing one in their place
// (a short write, a full disk, a failed flush) to prove that a save only commits what was written whole.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    virtual ssize_t write(int fd, const void* bytes, size_t count) { return ::write(fd, bytes, count); }
    virtual int fdatasync(int fd) { return ::fdatasync(fd); }
    virtual int fsync(int fd) { return ::fsync(fd); }
    virtual int close(int fd) { return ::close(fd); }
};

} // namespace tuckbay
