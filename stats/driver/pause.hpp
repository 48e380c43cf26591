#pragma once
// Waiting and the clock of the table driver. They live in a file of their
// own because <chrono> does not compile with the GBK execution character
// set; this header includes none of it, so every other file can use them.

namespace stats {

// Blocks the calling thread for about `milliseconds` (nothing for 0 or less).
void SleepMilliseconds(int milliseconds);

// A monotonic clock in milliseconds, for the guards against quick repeated
// clicks. Only differences between two readings mean anything.
long long SteadyMilliseconds();

}  // namespace stats
