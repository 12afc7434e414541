#pragma once
// Memory policy of a process that scans whole projects (orvane-scan, orvane-lsp).

namespace orvane::engine {

// A scan builds hundreds of thousands of small records (reference rows, file lists, caches).
// On Linux with glibc this lets the allocator's main heap grow in one large step that the
// kernel may back with huge pages, instead of taking a page fault for every 4 KB the heap
// grows by. Advisory only: where any step is refused, allocation simply works as before.
// Call once, early in main, before the scan allocates.
void ReserveHeapForScan();

// A process that goes on running after its first whole scan (the language server, through
// hours of edits) must give back what it frees, or its resident size keeps the high-water mark
// of every burst and creeps up as the heap fragments. The first call puts the allocator back to
// returning policy (its default thresholds for trimming and for separate mappings); every call
// gives the free pages of the heap back to the system. Call when a burst of work is over.
void ReleaseFreedHeap();

}  // namespace orvane::engine
