#pragma once

#include <algorithm>
#include <thread>

namespace Platform {

// How many worker threads a walk through the file system runs: more threads than processors only
// wait for one another, and reading folders and files gains little from more than a few at once.
inline unsigned workerThreadCount()
{
    return std::clamp(std::thread::hardware_concurrency(), 1U, 4U);
}

} // namespace Platform
