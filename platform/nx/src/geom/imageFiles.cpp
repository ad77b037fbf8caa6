// BMP and JPEG files of rendered views (see imageFiles.h).
#include "geom/imageFiles.h"

#include "session/nxErrorC.h"
#include "session/replacedFileC.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace nxstandin {

namespace {

constexpr int kJpegQuality = 90;

void putLittleEndian(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

[[noreturn]] void failWriting(const std::string& path) {
    fail(NX_ERR_EXPORT_FAILED, "'" + path + "' cannot be written");
}

// libjpeg's fatal errors come back here; the handler must not return, so it jumps back into
// compressJpeg.
struct jpegErrorC {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<jpegErrorC*>(info->err)->jump, 1);
}

// Only trivially destructible objects live in this frame, so the jump back from the error
// handler skips no destructor. False when libjpeg failed.
bool compressJpeg(std::FILE* file, const rgbImageC& image) {
    jpeg_compress_struct info{};
    jpegErrorC errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kJpegQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg reads the row only; its interface has no const.
        JSAMPROW row = const_cast<JSAMPROW>(image.at(0, static_cast<int>(info.next_scanline)));
        (void)jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

void writeBmp(const std::string& path, const rgbImageC& image) {
    const uint32_t rowBytes = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3U;
    const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(image.height);
    std::string bytes = "BM";
    putLittleEndian(bytes, 54 + dataBytes, 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, 54, 4);
    putLittleEndian(bytes, 40, 4);
    putLittleEndian(bytes, static_cast<uint32_t>(image.width), 4);
    putLittleEndian(bytes, static_cast<uint32_t>(image.height), 4);
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, 24, 2);
    putLittleEndian(bytes, 0, 4); // no compression
    putLittleEndian(bytes, dataBytes, 4);
    putLittleEndian(bytes, 2835, 4); // 72 dots per inch
    putLittleEndian(bytes, 2835, 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, 0, 4);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* rgb = image.at(x, y);
            bytes.push_back(static_cast<char>(rgb[2]));
            bytes.push_back(static_cast<char>(rgb[1]));
            bytes.push_back(static_cast<char>(rgb[0]));
        }
        bytes.append(rowBytes - static_cast<uint32_t>(image.width) * 3, '\0');
    }
    replaceFileContent(path, bytes, NX_ERR_EXPORT_FAILED);
}

void writeJpeg(const std::string& path, const rgbImageC& image) {
    replacedFileC file(path, NX_ERR_EXPORT_FAILED);
    if (!compressJpeg(file.stream(), image)) {
        failWriting(path);
    }
    file.commit();
}

} // namespace nxstandin
