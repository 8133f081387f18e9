#pragma once

namespace grove {

// Pixel buffers of a megabyte and more come and go all the time (pictures rasterised for a new
// size or colour, text in a new colour). The C library's allocator raises its threshold for
// giving memory straight to the system after each such buffer is freed, and from then on keeps
// buffers of that size in its heap, where freed ones stay resident: hours of use would then
// grow the process by the sum of every size it once needed. A fixed threshold keeps every large
// buffer mapped on its own and returned to the system when freed. Call first thing in main().
void returnLargeBuffersToTheSystem();

}  // namespace grove
