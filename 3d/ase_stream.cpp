// Reading primitives of the ASE loader: tokens, numbers and line pieces from the C stream.
#include "3d/ase_stream.h"

#include <cstdarg>
#include <cstddef>
#include <cstring>

bool readToken(AseStream& in)
{
    in.lineCut = false;  // the next piece starts where the token ended, not where a piece did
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
    // Skipped tokens are gone and nothing rewinds the stream, so callers must ask for sections in
    // the order the file holds them.
    const size_t length = std::strlen(keyword);
    while (readToken(in))
        if (std::strncmp(in.token, keyword, length) == 0)
            return true;
    return false;
}

bool readInt(AseStream& in, int32_t& value)
{
    int read = 0;
    in.lineCut = false;
    // "%i" takes the base from the prefix: 010 reads as 8 and 0x10 as 16.
    if (std::fscanf(in.file, "%i", &read) != 1)
        return false;
    value = read;
    return true;
}

bool readFloat(AseStream& in, float& value)
{
    float read = 0.0f;
    in.lineCut = false;
    if (std::fscanf(in.file, "%f", &read) != 1)
        return false;
    value = read;
    return true;
}

bool readLine(AseStream& in)
{
    // Must come before the read, which overwrites lineCut with the state of the new piece.
    in.lineContinued = in.lineCut;
    if (std::fgets(in.line, sizeof in.line, in.file) != nullptr) {
        const size_t length = std::strlen(in.line);
        // A line of 126 characters plus its newline fills the buffer but is whole; with 127
        // characters the newline is left over and arrives as a continued piece of its own.
        in.lineCut = length == sizeof in.line - 1 && in.line[length - 1] != '\n';
        return true;
    }
    in.line[0] = '\0';
    in.lineCut = false;
    return false;
}

bool fail(AseStream& in, const char* format, ...)
{
    // The innermost reader reports first, so a caller that fails in turn cannot replace the more
    // precise sentence.
    if (!in.error.empty())
        return false;
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    in.error = text;
    return false;
}

bool readCount(AseStream& in, const char* what, int32_t minimum, int32_t maximum, int32_t& count)
{
    int32_t value = 0;
    if (!readInt(in, value))
        return fail(in, "the %s count is not a number", what);
    if (value < minimum || value > maximum)
        return fail(in, "%s count %d is outside %d..%d", what, value, minimum, maximum);
    const long here = std::ftell(in.file);
    // Measured after the number itself: with 100 bytes left, 11 entries (99 bytes) pass and 12
    // (108) are refused. If the position is unknown, only a count of 0 passes.
    const int64_t left = here < 0 ? 0 : in.fileBytes - here;
    if (int64_t(value) * MIN_ENTRY_BYTES > left)
        return fail(in, "%s count %d is more than the remaining %lld bytes of the file can list", what, value,
                    static_cast<long long>(left));
    count = value;
    return true;
}
