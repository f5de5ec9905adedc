#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

// Items 0 .. count - 1 of a work, shared by a process and its forked child (TForkedWork): the
// parent takes them one by one from the front, the child from the back, until they meet, so
// that each does as much as it can whatever else it has to do and however busy the machine is.
// The parent ends up with [0, Front()), the child with [Front(), count).
class TSharedRange
{
public:
    explicit TSharedRange(std::int64_t count);
    ~TSharedRange();
    TSharedRange(const TSharedRange&) = delete;
    TSharedRange& operator=(const TSharedRange&) = delete;

    // Whether a forked child sees the same range (the memory could be shared).
    bool Shared() const { return FShared; }
    std::int64_t Count() const { return FCount; }

    // The next item from the front or from the back; false when none is left.
    bool TakeFront(std::int64_t& item);
    bool TakeBack(std::int64_t& item);
    // The items before this one were taken from the front.
    std::int64_t Front() const;
    // The front and the back at one moment: the items before the front and from the back on have
    // been taken.
    std::pair<std::int64_t, std::int64_t> Ends() const;

private:
    // Front and back in one word, so that one compare-and-swap takes an item from either end
    // without the other end passing it.
    using TEnds = std::atomic<std::uint64_t>;
    static_assert(TEnds::is_always_lock_free, "a lock-free atomic is needed between processes");

    bool Take(bool front, std::int64_t& item);

    std::int64_t FCount;
    TEnds* FEnds;
    TEnds FLocalEnds{0};
    bool FShared = false;
};
