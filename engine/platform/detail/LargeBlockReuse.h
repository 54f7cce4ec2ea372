#pragma once
// Keeps freed multi-megabyte blocks in the heap for the next allocation of their size. glibc
// maps each large block afresh and unmaps it when freed, and a software rasteriser allocates a
// frame buffer's textures per render target: a screenshot then touched about 3 MB of fresh,
// kernel-zeroed pages (700-1 700 page faults, some 4 ms of a 1280 x 720 shot). The heap keeps
// at most a few such blocks free before it gives memory back.
namespace engine {

// Once at start-up, before the renderer allocates. Does nothing where the C library has no
// such settings (or a sanitizer owns the heap).
void KeepLargeBlocksForReuse();

}  // namespace engine
