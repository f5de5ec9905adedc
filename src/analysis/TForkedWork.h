#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

// A computation done by a child process while this process does another. igraph, as Debian
// builds it, keeps its state in globals and allows no second thread; a forked child has a copy
// of its own, so the two halves of a long computation can use both cores. The child must only
// compute: it must not reach the user interface, the files or the progress of its parent.
//
// Whatever becomes of the child (it cannot be started, it dies, it answers nonsense), Result()
// still gives the work's values: then this process does the work itself.
class TForkedWork
{
public:
    // The work is told whether it runs in the child, which must first silence what would reach
    // the parent (igraph's progress and interruption handlers).
    using TWork = std::function<std::vector<double>(bool inChild)>;

    // Starts the work in a child, unless the work is too small to be worth a process.
    TForkedWork(TWork work, bool worthAProcess);
    // Ends a child whose result nobody took (the parent was cancelled or failed).
    ~TForkedWork();
    TForkedWork(const TForkedWork&) = delete;
    TForkedWork& operator=(const TForkedWork&) = delete;

    // Waits for the child's values, or computes them here when the child gave none.
    std::vector<double> Result();
    // Whether a child is doing the work (for tests and benchmarks).
    bool InChild() const { return FChild > 0; }

private:
    bool ReadAnswer(std::vector<double>& values);
    void EndChild(bool kill);
    [[noreturn]] static void RunInChild(const TWork& work, int answer);

    TWork FWork;
    pid_t FChild = -1;
    int FAnswer = -1;
};
