// Counts the heap allocations that the calling thread makes between start() and stop().
#pragma once

namespace allocations {
void start();
int stop();
}  // namespace allocations
