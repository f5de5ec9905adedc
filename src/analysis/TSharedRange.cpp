#include "analysis/TSharedRange.h"

#include <algorithm>
#include <new>

#include <sys/mman.h>

namespace {

// The ends packed: front in the high half, back (one past the last item left) in the low.
std::uint64_t Pack(std::uint64_t front, std::uint64_t back)
{
    return front << 32 | back;
}

std::int64_t FrontOf(std::uint64_t ends)
{
    return std::int64_t(ends >> 32);
}

std::int64_t BackOf(std::uint64_t ends)
{
    return std::int64_t(ends & 0xffffffffu);
}

} // namespace

TSharedRange::TSharedRange(std::int64_t count) : FCount(std::clamp<std::int64_t>(count, 0, 0xffffffff)), FEnds(&FLocalEnds)
{
    // Memory mapped as shared stays shared with a child forked later; without it the range
    // still serves this process alone.
    void* memory = ::mmap(nullptr, sizeof(TEnds), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory != MAP_FAILED) {
        FEnds = new (memory) TEnds(0);
        FShared = true;
    }
    FEnds->store(Pack(0, std::uint64_t(FCount)));
}

TSharedRange::~TSharedRange()
{
    if (FShared) {
        FEnds->~TEnds();
        ::munmap(FEnds, sizeof(TEnds));
    }
}

bool TSharedRange::TakeFront(std::int64_t& item)
{
    return Take(true, item);
}

bool TSharedRange::TakeBack(std::int64_t& item)
{
    return Take(false, item);
}

bool TSharedRange::Take(bool front, std::int64_t& item)
{
    std::uint64_t ends = FEnds->load();
    for (;;) {
        const std::int64_t first = FrontOf(ends);
        const std::int64_t end = BackOf(ends);
        if (first >= end)
            return false;
        const std::uint64_t taken =
            front ? Pack(std::uint64_t(first + 1), std::uint64_t(end)) : Pack(std::uint64_t(first), std::uint64_t(end - 1));
        if (FEnds->compare_exchange_weak(ends, taken)) {
            item = front ? first : end - 1;
            return true;
        }
    }
}

std::int64_t TSharedRange::Front() const
{
    return FrontOf(FEnds->load());
}

std::pair<std::int64_t, std::int64_t> TSharedRange::Ends() const
{
    const std::uint64_t ends = FEnds->load();
    return {FrontOf(ends), BackOf(ends)};
}
