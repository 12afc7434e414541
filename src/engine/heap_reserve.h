#pragma once
// Memory policy of a process that scans whole projects (orvane-scan, orvane-lsp).

namespace orvane::engine {

// A scan builds hundreds of thousands of small records (reference rows, file lists, caches).
// On Linux with glibc this lets the allocator's main heap grow in one large step that the
// kernel may back with huge pages, instead of taking a page fault for every 4 KB the heap
// grows by. Advisory only: where any step is refused, allocation simply works as before.
// Call once, early in main, before the scan allocates.
void ReserveHeapForScan();

}  // namespace orvane::engine
