#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>

// Runs `work` on a thread of its own and waits at most `limit` for it. A regression of what is tested here
// (a loop that never ends, a FIFO waited on) would hang the test binary: the failure is printed and the
// process ends instead, since a thread that hangs cannot be stopped.
template <class Work>
void FinishesWithin(std::chrono::seconds limit, const std::string& what, Work work) {
    auto done = std::async(std::launch::async, std::move(work));
    if (done.wait_for(limit) != std::future_status::ready) {
        std::fprintf(stderr, "FAILED: %s did not finish within %lld s; ending the test binary\n",
                     what.c_str(), static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    done.get();
}
