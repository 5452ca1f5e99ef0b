// The multi-object model reader on arbitrary text, then one frame in every render mode.
#include "fuzz_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzModel(data, size, LOAD_MULTI_OBJECT);
}
