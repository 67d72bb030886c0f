#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace tuckbay {

// The system calls that decide whether a layout could be read and whether it reached the disk. Tests put a
// failing one in their place (a failed open, a short write, a full disk, a failed flush) to prove that a
// passing error costs no layout and that a save only commits what was written whole.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    virtual int open(const char* path, int flags) { return ::open(path, flags); }
    virtual ssize_t read(int fd, void* bytes, size_t count) { return ::read(fd, bytes, count); }
    virtual ssize_t write(int fd, const void* bytes, size_t count) { return ::write(fd, bytes, count); }
    virtual int fdatasync(int fd) { return ::fdatasync(fd); }
    virtual int fsync(int fd) { return ::fsync(fd); }
    virtual int close(int fd) { return ::close(fd); }
};

} // namespace tuckbay
