/*
 * Decodes a JPEG file into an RGB888 QImage with libjpeg, reading the whole file into memory
 * first. libjpeg reports fatal errors through error_exit, which onError replaces with a longjmp
 * back to the setjmp in decompress. A broken file then yields false and a null image instead of
 * ending the process.
 */
#include "JpegDecoder.h"

#include <QFile>
#include <csetjmp>
#include <jpeglib.h>

namespace {

// base must stay the first member because onError casts the jpeg_error_mgr pointer it gets back
// from libjpeg to ErrorManager.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Only plain C objects live here: longjmp leaves this function.
bool decompress(const unsigned char* data, unsigned long size, QImage* image) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    // setjmp returns nonzero only when onError jumps back, and the decoder is destroyed before
    // reporting failure.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // RGB output writes three bytes per pixel, which matches the Format_RGB888 rows it reads into.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage DecodeJpegFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    QImage image;
    if (!decompress(reinterpret_cast<const unsigned char*>(data.constData()), data.size(), &image))
        return {};
    return image;
}
