#include "analysis/TForkedWork.h"

#include <cerrno>
#include <csignal>
#include <cstdint>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

} // namespace

TForkedWork::TForkedWork(TWork work, bool worthAProcess) : FWork(std::move(work))
{
    if (!worthAProcess)
        return;
    int ends[2];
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
    return answered ? values : FWork(false);
}

bool TForkedWork::ReadAnswer(std::vector<double>& values)
{
    std::uint64_t count = 0;
    if (!ReadAll(FAnswer, &count, sizeof count) || count > (std::uint64_t(1) << 40) / sizeof(double))
        return false;
    values.resize(size_t(count));
    std::uint64_t end = 0;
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
