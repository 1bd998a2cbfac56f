#pragma once
// Lets the process take at most this many bytes of address space more than it holds now, for as long as it
// lives, so that a runaway allocation fails with std::bad_alloc instead of taking the machine's memory.

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

class TAddressSpaceLimit
{
public:
    explicit TAddressSpaceLimit(qint64 moreBytes)
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return;
        const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
        getrlimit(RLIMIT_AS, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = rlim_t(pages * sysconf(_SC_PAGESIZE) + moreBytes);
        Active = pages > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~TAddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
    TAddressSpaceLimit(const TAddressSpaceLimit&) = delete;
    TAddressSpaceLimit& operator=(const TAddressSpaceLimit&) = delete;

    bool Active = false;

private:
    rlimit saved_ {};
};
