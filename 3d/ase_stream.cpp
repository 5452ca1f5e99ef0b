// Reading primitives of the ASE loader: tokens, numbers and line pieces from the C stream.
#include "3d/ase_stream.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

bool readToken(AseStream& in)
{
    return std::fscanf(in.file, "%127s", in.token) == 1;
}

bool skipToToken(AseStream& in, const char* keyword)
{
    while (readToken(in))
        if (std::strcmp(in.token, keyword) == 0)
            return true;
    return false;
}

bool skipToPrefix(AseStream& in, const char* keyword)
{
    const size_t length = std::strlen(keyword);
    while (readToken(in))
        if (std::strncmp(in.token, keyword, length) == 0)
            return true;
    return false;
}

bool readInt(AseStream& in, int32_t& value)
{
    int read = 0;
    if (std::fscanf(in.file, "%i", &read) != 1)
        return false;
    value = read;
    return true;
}

bool readFloat(AseStream& in, float& value)
{
    float read = 0.0f;
    if (std::fscanf(in.file, "%f", &read) != 1)
        return false;
    value = read;
    return true;
}

bool readLine(AseStream& in)
{
    if (std::fgets(in.line, sizeof in.line, in.file) != nullptr)
        return true;
    in.line[0] = '\0';
    return false;
}

void checkCount(const AseStream& in, const char* what, int64_t count)
{
    if (count >= 0 && count <= MAX_MESH_ENTRIES)
        return;
    std::fprintf(stderr, "%s: %s count %lld is outside 0..%d\n", in.path, what,
                 static_cast<long long>(count), MAX_MESH_ENTRIES);
    std::exit(1);
}
