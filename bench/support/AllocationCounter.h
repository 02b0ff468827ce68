#pragma once
// Counts the program's heap allocations, for benchmarks whose goal is a step or a callback that allocates nothing.
// Linking AllocationCounter.cpp replaces the global operator new and delete with counting ones that hand out
// malloc'd memory; a benchmark reads the count before and after the work it measures.

// Heap allocations made so far by the whole program.
long long allocation_count();
