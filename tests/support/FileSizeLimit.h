#pragma once

#include <QtGlobal>

#include <sys/resource.h>

// While alive, no file this process writes may grow past `bytes`: the kernel fails
// the write that would cross it with EFBIG (SIGXFSZ is ignored meanwhile), just as a
// full disk fails it with ENOSPC. Needs no privilege, so it runs everywhere.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    struct rlimit m_before {};
    void (*m_handler)(int) = nullptr;
};
