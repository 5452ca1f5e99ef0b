// The PNG reader on arbitrary bytes.
#include "fuzz_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzPicture(data, size, "png");
}
