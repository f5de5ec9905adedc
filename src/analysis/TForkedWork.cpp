/*
 * Runs a computation in a forked child and passes its doubles back through a pipe, or runs it in
 * this process instead. The constructor sets FChild and FAnswer only when both the pipe and the
 * fork succeed. Result reads the answer; EndChild then closes the pipe and reaps the child,
 * killing it unless it answered. The destructor ends a child whose answer nobody read. The answer
 * is the count, the values, then the count again.
 */
#include "analysis/TForkedWork.h"

#include <cerrno>
#include <csignal>
#include <cstdint>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Moves all the bytes by read or write, which may each move only some at a time.
template <typename Byte, typename Transfer>
bool TransferAll(Byte* bytes, size_t size, Transfer transfer)
{
    while (size > 0) {
        const ssize_t moved = transfer(bytes, size);
        if (moved < 0 && errno == EINTR)
            continue;
        // 0 bytes means the other end closed; that, or any error but EINTR, fails.
        if (moved <= 0)
            return false;
        bytes += moved;
        size -= size_t(moved);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size)
{
    return TransferAll(static_cast<const char*>(data), size,
                       [fd](const char* bytes, size_t count) { return ::write(fd, bytes, count); });
}

bool ReadAll(int fd, void* data, size_t size)
{
    return TransferAll(static_cast<char*>(data), size,
                       [fd](char* bytes, size_t count) { return ::read(fd, bytes, count); });
}

} // namespace

TForkedWork::TForkedWork(TWork work, bool worthAProcess) : FWork(std::move(work))
{
    if (!worthAProcess)
        return;
    int ends[2];
    // Without a pipe FChild stays -1, and Result does the work here.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        // A child whose parent was killed has nobody to answer to.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
            ::_exit(1);
        ::close(ends[0]);
        RunInChild(FWork, ends[1]);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return;
    }
    FChild = child;
    FAnswer = ends[0];
}

TForkedWork::~TForkedWork()
{
    EndChild(true);
}

std::vector<double> TForkedWork::Result()
{
    std::vector<double> values;
    const bool answered = FChild > 0 && ReadAnswer(values);
    EndChild(!answered);
    // Any missing or broken answer falls back to the work in this process.
    return answered ? values : FWork(false);
}

bool TForkedWork::ReadAnswer(std::vector<double>& values)
{
    std::uint64_t count = 0;
    // A garbled count is refused above 2^40 bytes of values instead of being allocated.
    if (!ReadAll(FAnswer, &count, sizeof count) || count > (std::uint64_t(1) << 40) / sizeof(double))
        return false;
    values.resize(size_t(count));
    std::uint64_t end = 0;
    // The trailing count shows the answer arrived whole.
    return ReadAll(FAnswer, values.data(), values.size() * sizeof(double)) && ReadAll(FAnswer, &end, sizeof end) &&
           end == count;
}

void TForkedWork::EndChild(bool kill)
{
    if (FChild <= 0)
        return;
    if (kill)
        ::kill(FChild, SIGKILL);
    ::close(FAnswer);
    // Retried on EINTR so the child is always reaped.
    while (::waitpid(FChild, nullptr, 0) < 0 && errno == EINTR) {
    }
    FChild = -1;
    FAnswer = -1;
}

void TForkedWork::RunInChild(const TWork& work, int answer)
{
    // _exit everywhere: the child must not run the parent's exit handlers or flush its buffers.
    try {
        const std::vector<double> values = work(true);
        const std::uint64_t count = values.size();
        const bool sent = WriteAll(answer, &count, sizeof count) &&
                          WriteAll(answer, values.data(), values.size() * sizeof(double)) &&
                          WriteAll(answer, &count, sizeof count);
        ::_exit(sent ? 0 : 1);
    } catch (...) {
        ::_exit(1);
    }
}
