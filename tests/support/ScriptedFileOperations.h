#pragma once

#include "core/storage/FileOperations.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>

namespace tuckbay::test {

// File operations that fail as a test scripts them: an open or a read that fails, a disk that fills up after
// some bytes, a file size limit, a flush or a close that fails. Everything not scripted reaches the real file
// system.
class ScriptedFileOperations final : public FileOperations {
public:
    struct Script {
        int openError = 0; // errno of every open; 0 for none
        int readError = 0; // errno of every read; 0 for none
        size_t largestWrite = SIZE_MAX; // each write call takes at most this many bytes
        int writeError = 0; // errno of the failing write call; 0 for none
        int writesBeforeError = 0; // write calls that succeed before it
        int fdatasyncError = 0;
        int closeError = 0; // reported after really closing
        int fsyncError = 0;
        std::function<void(int fd)> beforeFsync;
    };

    explicit ScriptedFileOperations(std::shared_ptr<Script> script)
        : m_script(std::move(script))
    {
    }

    int open(const char* path, int flags) override
    {
        return m_script->openError ? fail(m_script->openError) : ::open(path, flags);
    }
    ssize_t read(int fd, void* bytes, size_t count) override
    {
        return m_script->readError ? fail(m_script->readError) : ::read(fd, bytes, count);
    }
    ssize_t write(int fd, const void* bytes, size_t count) override
    {
        if (m_script->writeError && m_script->writesBeforeError-- <= 0)
            return fail(m_script->writeError);
        return ::write(fd, bytes, std::min(count, m_script->largestWrite));
    }
    int fdatasync(int fd) override
    {
        return m_script->fdatasyncError ? fail(m_script->fdatasyncError) : ::fdatasync(fd);
    }
    int close(int fd) override
    {
        ::close(fd);
        return m_script->closeError ? fail(m_script->closeError) : 0;
    }
    int fsync(int fd) override
    {
        if (m_script->beforeFsync)
            m_script->beforeFsync(fd);
        return m_script->fsyncError ? fail(m_script->fsyncError) : ::fsync(fd);
    }

private:
    static int fail(int error)
    {
        errno = error;
        return -1;
    }

    std::shared_ptr<Script> m_script;
};

} // namespace tuckbay::test
