// The ASE loader's view of a model file: whitespace-separated tokens, numbers and lines read
// with the C library's stream scanning, so that every reading mode sees the file exactly as
// fscanf and fgets see it (a line longer than 127 characters arrives in 127-character pieces).
//
// Owns the reading primitives and the checks every reading mode shares; the two reading modes
// live in 3d/ase_multi_object.cpp and 3d/ase_single_object.cpp. A reading mode stops at the
// first problem and leaves one sentence in `error` (without the file name: the caller adds it).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

class Object3D;

// A face names its corners with 16-bit indices, so no mesh can use more vertices than this.
constexpr int32_t MAX_MESH_VERTICES = 65536;
// The work arrays of a render hold six vertices per face; far beyond any model of the
// presentation (a few thousand faces), and still a few hundred megabytes at most.
constexpr int32_t MAX_MESH_FACES = 1 << 18;
// Every list entry (vertex, face, texture vertex, normal) is at least five fields separated by
// white space, so it takes at least this many bytes of the file. A count that the rest of the
// file cannot hold is refused before anything is reserved for it.
constexpr int64_t MIN_ENTRY_BYTES = 9;

struct AseStream {
    FILE* file = nullptr;
    int64_t fileBytes = 0;
    char token[128] = {};  // last token read
    char line[128] = {};   // last line (or line piece) read; empty after end of file
    // The piece in `line` is the rest of a line that the previous piece cut at 127 characters.
    bool lineContinued = false;
    bool lineCut = false;  // the last piece read stopped at 127 characters, before the line's end
    std::string error;     // the first problem found; empty while the file reads well
};

// One token as "%127s" reads it. False at the end of the file (the token is then unchanged).
bool readToken(AseStream& in);
// Reads tokens until one is exactly `keyword`. False if the file ends first.
bool skipToToken(AseStream& in, const char* keyword);
// Reads tokens until one begins with `keyword`. False if the file ends first.
bool skipToPrefix(AseStream& in, const char* keyword);
// One number as "%i" or "%f" reads it; on failure the value is unchanged.
bool readInt(AseStream& in, int32_t& value);
bool readFloat(AseStream& in, float& value);
// One line piece of at most 127 characters as fgets reads it. False at the end of the file.
bool readLine(AseStream& in);

// Records the first problem (printf-style) and returns false, so a reader can `return fail(...)`.
bool fail(AseStream& in, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Reads the count that follows a keyword and checks it: a number, at least `minimum`, at most
// `maximum`, and no more entries than the rest of the file can hold.
bool readCount(AseStream& in, const char* what, int32_t minimum, int32_t maximum, int32_t& count);

bool readMultiObjectMesh(AseStream& in, Object3D& object);
bool readSingleObjectMesh(AseStream& in, Object3D& object);
