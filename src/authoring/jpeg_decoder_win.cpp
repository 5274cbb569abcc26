// The JPEG decoder's header and whole-picture reading (view/jpeg_decoder.h) on Windows, through
// the system's imaging component as autorun.exe draws its pictures, for autorun-disc check. The
// results are libjpeg's message codes where the cause is the same: the checks' messages read as
// on Linux; what the component alone refuses counts as damaged data (43), as autorun.exe says.
#include "view/jpeg_decoder.h"

#include <cstring>

#include "authoring/imaging_win.h"
#include "platform/error.h"

namespace autorun {

namespace {

constexpr int kInputEmpty = 42;
constexpr int kNotAJpeg = 53;
constexpr int kDamaged = 43;
constexpr int kOutOfMemory = 54;

// A code instead of a thrown error: the decoder's contract reports, it does not throw.
struct DecodeFailure {
    int code;
};

void Check(HRESULT result, int code = kDamaged) {
    if (result == WINCODEC_ERR_COMPONENTNOTFOUND) throw DecodeFailure{kNotAJpeg};
    if (FAILED(result)) throw DecodeFailure{code};
}

// The picture's first frame, once the bytes look like a JPEG within the work limits.
void OpenFrame(const unsigned char* data, std::size_t size, ComReference<IWICImagingFactory>& factory,
               ComReference<IWICStream>& stream, ComReference<IWICBitmapDecoder>& decoder,
               ComReference<IWICBitmapFrameDecode>& frame) {
    if (size == 0) throw DecodeFailure{kInputEmpty};
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) throw DecodeFailure{kNotAJpeg};
    unsigned frameWidth = 0, frameHeight = 0;
    if (ReadJpegFrameSize(data, size, &frameWidth, &frameHeight)) {
        if (1ULL * frameWidth * frameHeight > kMaxJpegPixels) throw DecodeFailure{kOutOfMemory};
        if (!JpegWorkAllowed(frameWidth, frameHeight, data, size)) throw DecodeFailure{kJpegImageTooBig};
    }
    try {
        CreateImagingFactory(factory, "cannot read a JPEG picture");
    } catch (const Error&) {
        throw DecodeFailure{kDamaged};
    }
    Check(factory->CreateStream(stream.out()));
    Check(stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size)));
    Check(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.out()));
    GUID container{};
    Check(decoder->GetContainerFormat(&container));
    if (container != GUID_ContainerFormatJpeg) throw DecodeFailure{kNotAJpeg};
    Check(decoder->GetFrame(0, frame.out()));
}

}  // namespace

int ReadJpegHeader(const unsigned char* data, std::size_t size, int* width, int* height) {
    try {
        ComReference<IWICImagingFactory> factory;
        ComReference<IWICStream> stream;
        ComReference<IWICBitmapDecoder> decoder;
        ComReference<IWICBitmapFrameDecode> frame;
        OpenFrame(data, size, factory, stream, decoder, frame);
        UINT w = 0, h = 0;
        Check(frame->GetSize(&w, &h));
        if (1ULL * w * h > kMaxJpegPixels) return kOutOfMemory;
        *width = static_cast<int>(w);
        *height = static_cast<int>(h);
        return 0;
    } catch (const DecodeFailure& failure) {
        return failure.code;
    }
}

int DecodeJpegRgb(const unsigned char* data, std::size_t size, int width, int height, unsigned char* rgb) {
    try {
        ComReference<IWICImagingFactory> factory;
        ComReference<IWICStream> stream;
        ComReference<IWICBitmapDecoder> decoder;
        ComReference<IWICBitmapFrameDecode> frame;
        OpenFrame(data, size, factory, stream, decoder, frame);
        ComReference<IWICFormatConverter> converter;
        Check(factory->CreateFormatConverter(converter.out()));
        Check(converter->Initialize(frame.get(), GUID_WICPixelFormat24bppRGB, WICBitmapDitherTypeNone, nullptr, 0.0,
                                    WICBitmapPaletteTypeCustom));
        const UINT stride = static_cast<UINT>(width) * 3;
        Check(converter->CopyPixels(nullptr, stride, stride * static_cast<UINT>(height), rgb));
        return 0;
    } catch (const DecodeFailure& failure) {
        return failure.code;
    }
}

}  // namespace autorun
