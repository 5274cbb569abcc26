#include "view/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "view/jpeg_scans.h"

namespace autorun {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to
// the setjmp of the function that called libjpeg. Those functions hold no objects with
// destructors, so the jump skips nothing.
struct JumpingErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void JumpOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JumpingErrorManager*>(info->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr, int) {}

void InstallErrorManager(jpeg_decompress_struct& info, JumpingErrorManager& errors) {
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOnError;
    errors.base.emit_message = IgnoreMessage;
}

// The scan limit while decoding, as libjpeg's own tools set one: a progress monitor that
// ends the decoding at the first scan past it.
struct ScanLimit {
    jpeg_progress_mgr base;
    unsigned long scans;
};

void CheckScanLimit(j_common_ptr info) {
    const auto* limit = reinterpret_cast<ScanLimit*>(info->progress);
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (static_cast<unsigned long>(decompress->input_scan_number) > limit->scans) {
        info->err->msg_code = JERR_IMAGE_TOO_BIG;
        info->err->error_exit(info);
    }
}

static_assert(kJpegImageTooBig == JERR_IMAGE_TOO_BIG);

// The work a picture asks for, from its header: 0, or JERR_IMAGE_TOO_BIG.
int WorkCode(const jpeg_decompress_struct& info, const unsigned char* data, std::size_t size) {
    return JpegWorkAllowed(info.image_width, info.image_height, data, size) ? 0 : JERR_IMAGE_TOO_BIG;
}

bool IsInk(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// Reads the rows after jpeg_start_decompress; `cmykRow` holds one row of four samples for
// ink pictures (libjpeg turns YCCK into CMYK itself).
void ReadRows(jpeg_decompress_struct& info, unsigned char* rgb, unsigned char* cmykRow) {
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
    while (info.output_scanline < info.output_height) {
        unsigned char* target = rgb + stride * info.output_scanline;
        JSAMPROW row = cmykRow ? cmykRow : target;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmykRow) CmykRowToRgb(cmykRow, static_cast<int>(info.output_width), info.saw_Adobe_marker, target);
    }
}

// As DecodeJpegRgb; `cmykRow` is a buffer of width * 4 bytes, used for ink pictures.
int Decode(const unsigned char* data, std::size_t size, int width, int height, unsigned char* rgb,
           unsigned char* cmykRow) {
    jpeg_decompress_struct info;
    JumpingErrorManager errors;
    InstallErrorManager(info, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return errors.base.msg_code;
    }
    jpeg_create_decompress(&info);
    ScanLimit limit{{}, kMaxJpegScans};
    limit.base.progress_monitor = CheckScanLimit;
    info.progress = &limit.base;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (const int code = WorkCode(info, data, size)) {
        jpeg_destroy_decompress(&info);
        return code;
    }
    const bool ink = IsInk(info.jpeg_color_space);
    info.out_color_space = ink ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    if (static_cast<int>(info.output_width) != width || static_cast<int>(info.output_height) != height ||
        info.output_components != (ink ? 4 : 3)) {
        jpeg_destroy_decompress(&info);
        return JERR_CONVERSION_NOTIMPL;
    }
    ReadRows(info, rgb, ink ? cmykRow : nullptr);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return 0;
}

}  // namespace

int ReadJpegHeader(const unsigned char* data, std::size_t size, int* width, int* height) {
    jpeg_decompress_struct info;
    JumpingErrorManager errors;
    InstallErrorManager(info, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return errors.base.msg_code;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (static_cast<unsigned long>(info.image_width) * info.image_height > kMaxJpegPixels) {
        jpeg_destroy_decompress(&info);
        return JERR_OUT_OF_MEMORY;
    }
    if (const int code = WorkCode(info, data, size)) {
        jpeg_destroy_decompress(&info);
        return code;
    }
    *width = static_cast<int>(info.image_width);
    *height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return 0;
}

int DecodeJpegRgb(const unsigned char* data, std::size_t size, int width, int height, unsigned char* rgb) {
    std::vector<unsigned char> cmykRow(static_cast<std::size_t>(width) * 4);
    return Decode(data, size, width, height, rgb, cmykRow.data());
}

void CmykRowToRgb(const unsigned char* cmyk, int width, bool inverted, unsigned char* rgb) {
    for (int x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        // What is left of white under each ink, as a fraction of 255.
        const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        for (int channel = 0; channel < 3; ++channel) {
            const unsigned ink = inverted ? cmyk[channel] : 255u - cmyk[channel];
            rgb[channel] = static_cast<unsigned char>((ink * k + 127) / 255);
        }
    }
}

}  // namespace autorun
