// Memory for the C libraries this build compiles (libogg, libvorbis, KissFFT): their malloc,
// calloc and realloc come here (the build renames them), and a request the system refuses
// throws std::bad_alloc instead of returning null. libvorbis does not check every allocation
// (setting up a stream's codebooks, for one), so under too little memory it would otherwise
// crash; the libraries are compiled with unwind tables, so the exception passes through them to
// whoever opened or decoded the music, which says so in one line.
#include <cstdlib>
#include <new>

extern "C" {

void* sablewind_library_malloc(size_t bytes)
{
    void* memory = std::malloc(bytes);
    if (!memory && bytes != 0)
        throw std::bad_alloc();
    return memory;
}

void* sablewind_library_calloc(size_t count, size_t bytes)
{
    void* memory = std::calloc(count, bytes);
    if (!memory && count != 0 && bytes != 0)
        throw std::bad_alloc();
    return memory;
}

void* sablewind_library_realloc(void* old, size_t bytes)
{
    void* memory = std::realloc(old, bytes);
    if (!memory && bytes != 0)
        throw std::bad_alloc();
    return memory;
}
}
