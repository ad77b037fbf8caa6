// The library's own binary STL writer: the triangles findFacets collects, written little endian
// as 80 header bytes, the count and 50 bytes per triangle, into a temporary file that replaces
// the target only once it was written whole, so a failed export keeps the last good file.
#include "vormlib/ugexports.h"

#include "vormlib/exportTargetC.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr size_t kHeaderSize = 80;
constexpr size_t kTriangleSize = 50;
constexpr const char* kHeaderText = "Created by NXOpen";

void putUint32(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

void putFloats(std::vector<unsigned char>& out, const double (&values)[3]) {
    for (double value : values) {
        putUint32(out, std::bit_cast<uint32_t>(static_cast<float>(value)));
    }
}

void putTriangle(std::vector<unsigned char>& out, const stlFace& face) {
    putFloats(out, face.normal);
    putFloats(out, face.v1);
    putFloats(out, face.v2);
    putFloats(out, face.v3);
    out.push_back(0);
    out.push_back(0);
}

bool writeAll(std::FILE* file, const std::vector<unsigned char>& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// Header, count and triangles, a page of triangles per write; false on the first failed write.
bool writeFaces(std::FILE* file, const stlFaceListT& faces) {
    std::vector<unsigned char> bytes(kHeaderSize, 0);
    std::copy_n(kHeaderText, std::char_traits<char>::length(kHeaderText), bytes.begin());
    putUint32(bytes, static_cast<uint32_t>(faces.count()));
    bytes.reserve(kHeaderSize + 4 + kTriangleSize * kStlFacesPerPage);
    for (uint64_t i = 0; i < faces.count(); ++i) {
        putTriangle(bytes, faces.at(i));
        if (bytes.size() >= kTriangleSize * kStlFacesPerPage) {
            if (!writeAll(file, bytes)) {
                return false;
            }
            bytes.clear();
        }
    }
    return writeAll(file, bytes);
}

void warnNotWritten(const mzComStringC& fileName) {
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "STL engine",
                        mzComStringC("Failed to write to file '") + fileName + "'");
}

int32_t writeStl(const mzComStringC& fileName, const stlFaceListT& faces) {
    exportTargetC target(fileName);
    std::FILE* file = target.isWritableTarget() ? target.temporaryStream() : nullptr;
    if (file == nullptr || !writeFaces(file, faces) || !target.replaceTarget()) {
        warnNotWritten(fileName);
        return 0;
    }
    return 1;
}

} // namespace

int32_t putFacetsStl(mzComStringC fileName, unsigned int partTag) {
    stlFaceListT faces;
    matrixC4x4<double> matrix = mat4x4d::identity();
    findFacets(partTag, faces, matrix, NULL_TAG);
    if (faces.isEmpty()) {
        return 0;
    }
    return writeStl(fileName, faces);
}
