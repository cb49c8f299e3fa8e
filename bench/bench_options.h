#pragma once

// Whether this is the brief run of the test command (`fwump_bench --short`): benchmarks that take
// seconds of their own then time fewer frames, enough to show their figures still come out.
bool ShortRun();
