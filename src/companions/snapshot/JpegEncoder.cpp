/*
 * Converts an image to packed RGB and compresses it into a memory buffer with libjpeg. An error in
 * libjpeg calls onError, which formats the message and longjmps back into compress. compress then
 * destroys the compressor and hands the message to EncodeJpeg.
 */
#include "companions/snapshot/JpegEncoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg's own handler ends the process; this one returns to compress() instead.
[[noreturn]] void onError(j_common_ptr info) {
    // The cast holds because base is the first member of ErrorManager, and info->err points at
    // errors.base.
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// No object with a destructor may live here: longjmp leaves this function.
bool compress(const QImage* rgb, int quality, unsigned char** output, unsigned long* size, char* message) {
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    // setjmp returns nonzero only when onError jumps back here.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates the output buffer and grows it as needed; EncodeJpeg frees it with
    // std::free on both success and failure.
    jpeg_mem_dest(&info, output, size);
    info.image_width = JDIMENSION(rgb->width());
    info.image_height = JDIMENSION(rgb->height());
    // Three components match the 3-byte pixels of the Format_RGB888 rows passed below.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const rows but only reads them, hence the const_cast.
        JSAMPROW row = const_cast<JSAMPROW>(rgb->constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool EncodeJpeg(const QImage& image, int quality, QByteArray& jpeg, QString& error) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        error = QStringLiteral("the picture is empty");
        return false;
    }
    // The conversion gives the 3-byte-per-pixel rows that compress declares to libjpeg.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool encoded = compress(&rgb, quality, &output, &size, message);
    if (encoded)
        jpeg = QByteArray(reinterpret_cast<const char*>(output), qsizetype(size));
    else
        error = QString::fromLocal8Bit(message);
    // Output stays nullptr when libjpeg never allocated it, and freeing nullptr does nothing.
    std::free(output);
    return encoded;
}
