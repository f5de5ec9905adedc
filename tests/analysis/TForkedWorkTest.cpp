#include "analysis/TForkedWork.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The work's answer says where it ran.
std::vector<double> WhereAmI(bool inChild)
{
    return {double(::getpid()), inChild ? 1.0 : 0.0, 2.5};
}

TEST(TForkedWork, AChildDoesTheWorkWhenItIsWorthAProcess)
{
    TForkedWork work(WhereAmI, true);
    ASSERT_TRUE(work.InChild());
    const std::vector<double> values = work.Result();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NE(values[0], double(::getpid()));
    EXPECT_EQ(values[1], 1.0);
    EXPECT_EQ(values[2], 2.5);

    TForkedWork small(WhereAmI, false);
    EXPECT_FALSE(small.InChild());
    EXPECT_EQ(small.Result(), WhereAmI(false));
}

TEST(TForkedWork, WhatTheChildDoesNotAnswerIsDoneHere)
{
    // A child that dies, one that fails with an exception and one that answers too little all
    // leave the work to the parent, which gets the full answer.
    const TForkedWork::TWork failures[] = {
        [](bool inChild) {
            if (inChild)
                ::raise(SIGKILL);
            return WhereAmI(inChild);
        },
        [](bool inChild) -> std::vector<double> {
            if (inChild)
                throw std::bad_alloc();
            return WhereAmI(inChild);
        },
        [](bool inChild) {
            if (inChild)
                ::_exit(0);
            return WhereAmI(inChild);
        }};
    for (const TForkedWork::TWork& failure : failures) {
        TForkedWork work(failure, true);
        EXPECT_EQ(work.Result(), WhereAmI(false));
    }
}

TEST(TForkedWork, AChildNobodyWaitsForIsEnded)
{
    // Without the kill, leaving the scope would wait for ever on the child.
    {
        TForkedWork work(
            [](bool inChild) {
                while (inChild)
                    ::pause();
                return std::vector<double>();
            },
            true);
        ASSERT_TRUE(work.InChild());
    }
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child was left behind";
}

} // namespace
