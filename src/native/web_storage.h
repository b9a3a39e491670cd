#pragma once

// The browser keeps the game's writable folder in IndexedDB (emscripten's IDBFS, mounted and
// read back by the page before the game starts). Writes reach IndexedDB when synced.

namespace native {

// Starts copying the writable folder's changes to IndexedDB; a failure is logged by the page.
void syncWritableToBrowserStorage();

}  // namespace native
