/*
 * Turns an array of RGB pixels into JPEG bytes through the Windows Imaging Component, with a
 * growable memory stream as the output. EncodeJpeg sets the quality before the frame is
 * initialized, hands over the rows in blue-green-red order, commits the frame and then the
 * encoder, and only then reads the stream back into a string. The component's result codes go
 * through CheckImaging with one shared text.
 */
#include "authoring/jpeg_encoder.h"

#include <cstring>

#include "authoring/imaging_win.h"
#include "platform/error.h"

namespace autorun {

namespace {

const char kDoing[] = "cannot compress a JPEG picture";

// The picture's rows in the imaging component's byte order (blue, green, red).
std::vector<unsigned char> BgrRows(const std::vector<unsigned char>& rgb) {
    std::vector<unsigned char> bgr(rgb.size());
    // The bound leaves out an incomplete last triple, so nothing past the end is read: 6 bytes
    // give i = 0 and 3.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        bgr[i] = rgb[i + 2];
        bgr[i + 1] = rgb[i + 1];
        bgr[i + 2] = rgb[i];
    }
    return bgr;
}

void SetQuality(IPropertyBag2* options, int quality) {
    PROPBAG2 name{};
    name.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_R4;
    // The component takes the quality as a float from 0 to 1, so 90 becomes 0.9.
    value.fltVal = static_cast<float>(quality) / 100.0f;
    CheckImaging(options->Write(1, &name, &value), kDoing);
}

std::string StreamBytes(IStream* stream) {
    STATSTG facts{};
    CheckImaging(stream->Stat(&facts, STATFLAG_NONAME), kDoing);
    // Writing has moved the stream's position, and Read starts at the position, so it goes back to
    // the start first.
    CheckImaging(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), kDoing);
    std::string bytes(static_cast<std::size_t>(facts.cbSize.QuadPart), '\0');
    ULONG got = 0;
    CheckImaging(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got), kDoing);
    // Read may deliver less than asked for; the zeros it did not overwrite are cut off.
    bytes.resize(got);
    return bytes;
}

}  // namespace

std::string EncodeJpeg(const std::vector<unsigned char>& rgb, int width, int height, int quality) {
    ComReference<IWICImagingFactory> factory;
    CreateImagingFactory(factory, kDoing);
    ComReference<IStream> stream;
    CheckImaging(CreateStreamOnHGlobal(nullptr, TRUE, stream.out()), kDoing);
    ComReference<IWICBitmapEncoder> encoder;
    CheckImaging(factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, encoder.out()), kDoing);
    CheckImaging(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), kDoing);
    ComReference<IWICBitmapFrameEncode> frame;
    ComReference<IPropertyBag2> options;
    CheckImaging(encoder->CreateNewFrame(frame.out(), options.out()), kDoing);
    // The options count only if they are written before Initialize takes them.
    SetQuality(options.get(), quality);
    CheckImaging(frame->Initialize(options.get()), kDoing);
    CheckImaging(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)), kDoing);
    // SetPixelFormat writes back the format the encoder will really use, which may be another one;
    // hence the comparison after it.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    CheckImaging(frame->SetPixelFormat(&format), kDoing);
    if (format != GUID_WICPixelFormat24bppBGR)
        throw Error(std::string(kDoing) + ": the imaging component takes no 24-bit pixels");
    std::vector<unsigned char> bgr = BgrRows(rgb);
    const UINT stride = static_cast<UINT>(width) * 3;
    CheckImaging(frame->WritePixels(static_cast<UINT>(height), stride, static_cast<UINT>(bgr.size()), bgr.data()),
                 kDoing);
    // The frame has to be committed before the encoder, and the JPEG in the stream is complete
    // only after both.
    CheckImaging(frame->Commit(), kDoing);
    CheckImaging(encoder->Commit(), kDoing);
    return StreamBytes(stream.get());
}

}  // namespace autorun
