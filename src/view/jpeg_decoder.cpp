#include "view/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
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

void JumpOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<JumpingErrorManager*>(info->err)->jump, 1); }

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

// Reads the top `rows` rows after jpeg_start_decompress, keeping the first `columns` pixels of
// each; `row` holds one whole row of output samples (width * 4 bytes), for the rows not read in
// place (ink pictures, or a part narrower than the picture). libjpeg turns YCCK into CMYK itself.
void ReadRows(jpeg_decompress_struct& info, int columns, int rows, unsigned char* rgb, unsigned char* row) {
    const bool ink = info.output_components == 4;
    const std::size_t stride = static_cast<std::size_t>(columns) * 3;
    const bool inPlace = !ink && static_cast<int>(info.output_width) == columns;
    while (static_cast<int>(info.output_scanline) < rows) {
        unsigned char* target = rgb + stride * info.output_scanline;
        JSAMPROW into = inPlace ? target : row;
        jpeg_read_scanlines(&info, &into, 1);
        if (ink) {
            CmykRowToRgb(row, columns, info.saw_Adobe_marker, target);
        } else if (!inPlace) {
            std::memcpy(target, row, stride);
        }
    }
}

// As DecodeJpegRgbPart; `row` is a buffer of width * 4 bytes.
int Decode(const unsigned char* data, std::size_t size, int width, int height, int columns, int rows,
           unsigned char* rgb, unsigned char* row) {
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
        info.output_components != (ink ? 4 : 3) || columns < 1 || columns > width || rows < 1 || rows > height) {
        jpeg_destroy_decompress(&info);
        return JERR_CONVERSION_NOTIMPL;
    }
    ReadRows(info, columns, rows, rgb, row);
    // The rows below the part are never decoded: the decoder is dropped without reading them.
    if (rows == height) jpeg_finish_decompress(&info);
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
    return DecodeJpegRgbPart(data, size, width, height, width, height, rgb);
}

int DecodeJpegRgbPart(const unsigned char* data, std::size_t size, int width, int height, int columns, int rows,
                      unsigned char* rgb) {
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
    return Decode(data, size, width, height, columns, rows, rgb, row.data());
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
