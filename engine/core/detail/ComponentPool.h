#pragma once
// Where components live: blocks of one size class (16-byte steps up to 512 bytes) are cut from
// 64 KiB slabs, so components made one after another sit side by side and a frame's walk over
// them reads memory in order, where the general heap would put each object's and transform's
// blocks between them. Freed blocks go back to their class's list for the next component.
// Larger components, over-aligned ones and sanitiser builds (which must see every block) use
// the general heap. Safe to call from any thread.
#include <cstddef>

namespace engine::component_pool {

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;

// Blocks handed out and not yet freed, of the pooled sizes (for tests).
std::size_t LiveBlocks();
// False in sanitiser builds, where every block comes from the general heap.
bool Pooling();

}  // namespace engine::component_pool
