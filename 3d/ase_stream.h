// The ASE loader's view of a model file: whitespace-separated tokens, numbers and lines read
// with the C library's stream scanning, so that every reading mode sees the file exactly as
// fscanf and fgets see it (a line longer than 127 characters arrives in 127-character pieces).
//
// Owns only the reading primitives and the count check; the two reading modes live in
// 3d/ase_multi_object.cpp and 3d/ase_single_object.cpp.
#pragma once
#include <cstdint>
#include <cstdio>

class Object3D;

// Counts larger than this are treated as a damaged file rather than a model: the work arrays
// of a render hold six vertices per face.
constexpr int32_t MAX_MESH_ENTRIES = 1 << 20;

struct AseStream {
    FILE* file = nullptr;
    const char* path = "";
    char token[128] = {};  // last token read
    char line[128] = {};   // last line (or line piece) read; empty after end of file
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

// Ends the process with status 1 when a count read from the file cannot be a mesh's.
void checkCount(const AseStream& in, const char* what, int64_t count);

void readMultiObjectMesh(AseStream& in, Object3D& object);
void readSingleObjectMesh(AseStream& in, Object3D& object);
