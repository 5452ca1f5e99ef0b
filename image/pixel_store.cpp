// Small buffers come from calloc. Large ones (pictures, canvases, plates) are cut from blocks
// of whole 2 MB pages that the system is asked to back with huge pages: start-up writes some
// ten megabytes of pictures at once, and where page faults are dear (virtual machines) one
// fault per 4 KB page costs about as much as decoding the page, while a huge page takes one
// fault for 512 of them. Fresh blocks are zero, so an image nobody has drawn into yet costs
// no memory until its page is first touched. Where there are no huge pages, or outside Linux,
// the blocks are ordinary memory or calloc does it all.
#include "image/pixel_store.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PIXEL_STORE_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PIXEL_STORE_SANITIZED 1
#endif

// Under the address sanitizer every buffer is its own allocation, so that a read or write past
// a picture's end is caught instead of landing in the next picture of a block.
#if defined(__linux__) && !defined(PIXEL_STORE_SANITIZED)
#include <sys/mman.h>
#define PIXEL_BLOCKS 1
#endif

namespace {

struct FreePixels {
    void operator()(uint32_t* pixels) const { std::free(pixels); }
};
using PixelBuffer = std::unique_ptr<uint32_t, FreePixels>;

struct PixelBlock {
    char* base;
    size_t bytes;
    size_t used;
};

struct PixelStore {
    std::mutex lock;
    std::vector<PixelBuffer> buffers;  // calloc'd
    std::vector<PixelBlock> blocks;
    ~PixelStore() { releaseBlocks(); }
    void releaseBlocks();
};

PixelStore& pixelStore()
{
    static PixelStore store;
    return store;
}

#ifdef PIXEL_BLOCKS
constexpr size_t LARGE_BUFFER_BYTES = 64 << 10;
constexpr size_t HUGE_PAGE_BYTES = 2 << 20;
constexpr size_t BLOCK_BYTES = 8 << 20;
constexpr size_t BUFFER_ALIGNMENT = 64;

size_t roundUp(size_t value, size_t step)
{
    return (value + step - 1) / step * step;
}

// A new block of at least `bytes`, starting on a huge-page boundary; false when the system has
// no memory to map.
bool mapBlock(size_t bytes, PixelBlock& block)
{
    const size_t size = roundUp(bytes > BLOCK_BYTES ? bytes : BLOCK_BYTES, HUGE_PAGE_BYTES);
    // Mapped one huge page larger, then trimmed to the boundary on both sides.
    const size_t mapped = size + HUGE_PAGE_BYTES;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return false;
    char* start = static_cast<char*>(raw);
    char* base = reinterpret_cast<char*>(roundUp(reinterpret_cast<uintptr_t>(start), HUGE_PAGE_BYTES));
    if (base > start)
        munmap(start, size_t(base - start));
    char* end = base + size;
    if (start + mapped > end)
        munmap(end, size_t(start + mapped - end));
#ifdef MADV_HUGEPAGE
    madvise(base, size, MADV_HUGEPAGE);  // only advice: without huge pages the block still works
#endif
    block = PixelBlock{base, size, 0};
    return true;
}

// A large buffer cut from the last block, or from a new one; nullptr when none can be mapped.
uint32_t* cutFromBlock(PixelStore& store, size_t bytes)
{
    bytes = roundUp(bytes, BUFFER_ALIGNMENT);
    if (store.blocks.empty() || store.blocks.back().bytes - store.blocks.back().used < bytes) {
        PixelBlock block{};
        if (!mapBlock(bytes, block))
            return nullptr;
        store.blocks.push_back(block);
    }
    PixelBlock& block = store.blocks.back();
    uint32_t* pixels = reinterpret_cast<uint32_t*>(block.base + block.used);
    block.used += bytes;
    return pixels;
}
#endif

void PixelStore::releaseBlocks()
{
#ifdef PIXEL_BLOCKS
    for (const PixelBlock& block : blocks)
        munmap(block.base, block.bytes);
#endif
    blocks.clear();
}

}  // namespace

uint32_t* allocatePixels(int count)
{
    const size_t bytes = (count > 0 ? size_t(count) : 1) * 4;
    PixelStore& store = pixelStore();
#ifdef PIXEL_BLOCKS
    if (bytes >= LARGE_BUFFER_BYTES) {
        std::lock_guard<std::mutex> hold(store.lock);
        if (uint32_t* pixels = cutFromBlock(store, bytes))
            return pixels;
    }
#endif
    // calloc: large buffers come straight from the system already zero, so start-up does not
    // write (and fault in) every page of every picture before the first frame needs it.
    PixelBuffer buffer(static_cast<uint32_t*>(std::calloc(bytes / 4, 4)));
    if (!buffer)
        throw std::bad_alloc();
    uint32_t* pixels = buffer.get();
    std::lock_guard<std::mutex> hold(store.lock);
    store.buffers.push_back(std::move(buffer));
    return pixels;
}

void releasePixels(const uint32_t* pixels)
{
    if (pixels == nullptr)
        return;
    PixelStore& store = pixelStore();
    std::lock_guard<std::mutex> hold(store.lock);
    // The buffer given back is nearly always one of the last handed out.
    for (size_t i = store.buffers.size(); i-- > 0;) {
        if (store.buffers[i].get() == pixels) {
            store.buffers.erase(store.buffers.begin() + std::ptrdiff_t(i));
            return;
        }
    }
}

void releaseAllPixels()
{
    PixelStore& store = pixelStore();
    std::lock_guard<std::mutex> hold(store.lock);
    store.buffers.clear();
    store.releaseBlocks();
}
