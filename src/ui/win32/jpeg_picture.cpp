/*
 * Decodes JPEG bytes through a chain of imaging sources, each reading from the one before: stream,
 * decoder, frame, then a scaler and a clipper where needed, and last a converter to 32-bit pixels.
 * The work happens when CopyPixels pulls the rows through the chain into a bitmap. That bitmap is
 * the one thing the object owns: moving hands it over, the destructor deletes it, and Draw copies
 * it to the screen.
 */
#include "ui/win32/jpeg_picture.h"

#include <wincodec.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "platform/error.h"
#include "view/jpeg_scans.h"

namespace autorun {

namespace {

constexpr int kNotAJpeg = 53;
constexpr int kDamaged = 43;

[[noreturn]] void Fail(int code) { throw Error("JPEG error #" + std::to_string(code)); }

// Releases a COM interface on every way out.
template <typename T>
class Com {
public:
    Com() = default;
    ~Com() {
        if (p_ != nullptr) p_->Release();
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    T* operator->() const { return p_; }
    // Meant for an empty holder: a pointer already held would be overwritten without being
    // released.
    T** out() { return &p_; }
    T* get() const { return p_; }

private:
    T* p_ = nullptr;
};

void Check(HRESULT result) {
    // Tested before FAILED, because this code is a failure too and would otherwise be reported as
    // damaged data.
    if (result == WINCODEC_ERR_COMPONENTNOTFOUND) Fail(kNotAJpeg);
    if (FAILED(result)) Fail(kDamaged);
}

}  // namespace

JpegPicture::JpegPicture(std::string_view bytes, double drawScale, int shownWidth, int shownHeight) {
    if (bytes.empty()) return;
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8) {
        Fail(kNotAJpeg);
    }
    // The work limits, before the imaging component sees the bytes.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    unsigned frameWidth = 0, frameHeight = 0;
    if (ReadJpegFrameSize(data, bytes.size(), &frameWidth, &frameHeight) &&
        !JpegWorkAllowed(frameWidth, frameHeight, data, bytes.size())) {
        Fail(kJpegImageTooBig);
    }
    Com<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                           reinterpret_cast<void**>(factory.out())));
    Com<IWICStream> stream;
    Check(factory->CreateStream(stream.out()));
    // The stream reads the caller's bytes in place, so they must stay valid until CopyPixels is
    // done. The const_cast only suits the signature.
    Check(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                       static_cast<DWORD>(bytes.size())));
    Com<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.out()));
    GUID container{};
    Check(decoder->GetContainerFormat(&container));
    if (container != GUID_ContainerFormatJpeg) Fail(kNotAJpeg);
    Com<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, frame.out()));
    IWICBitmapSource* source = frame.get();
    UINT width = 0, height = 0;
    Check(frame->GetSize(&width, &height));
    Com<IWICBitmapScaler> scaler;
    if (drawScale != 1.0) {
        const auto scaled = [drawScale](UINT side) {
            const long long length = std::llround(side * drawScale);
            // A side never rounds down to nothing: 1 pixel at 0.25 gives 0 and is raised to 1.
            return static_cast<UINT>(std::max(1LL, length));
        };
        width = scaled(width);
        height = scaled(height);
        Check(factory->CreateBitmapScaler(scaler.out()));
        Check(scaler->Initialize(frame.get(), width, height, WICBitmapInterpolationModeFant));
        source = scaler.get();
    }
    // Scaled or not, only what the place shows goes into the bitmap.
    const auto shown = [](UINT side, int most) {
        // The inner max keeps a zero or negative limit from turning into a huge unsigned number.
        return static_cast<INT>(std::min<UINT>(side, static_cast<UINT>(std::max(1, most))));
    };
    const WICRect part{0, 0, shown(width, shownWidth), shown(height, shownHeight)};
    Com<IWICBitmapClipper> clipper;
    // A 2000 x 300 picture in a 640 x 480 place is cut to 640 x 300; one that fits skips the
    // clipper.
    if (static_cast<UINT>(part.Width) < width || static_cast<UINT>(part.Height) < height) {
        Check(factory->CreateBitmapClipper(clipper.out()));
        Check(clipper->Initialize(source, &part));
        source = clipper.get();
    }
    Com<IWICFormatConverter> converter;
    Check(factory->CreateFormatConverter(converter.out()));
    Check(converter->Initialize(source, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                WICBitmapPaletteTypeCustom));
    // Asked again at the end of the chain, since clipping may have made the picture smaller.
    Check(converter->GetSize(&width, &height));

    BITMAPINFO info;
    std::memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap == nullptr) Fail(kDamaged);
    // At 4 bytes a pixel each row already ends on the 4-byte boundary a DIB needs, so there is no
    // padding: 640 pixels take 2560 bytes.
    const UINT stride = width * 4;
    const HRESULT copied = converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(pixels));
    if (FAILED(copied)) {
        // The destructor does not run when the constructor throws, so the bitmap is deleted here
        // before Check raises the error.
        DeleteObject(bitmap);
        Check(copied);
    }
    bitmap_ = bitmap;
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
}

JpegPicture::~JpegPicture() {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

JpegPicture::JpegPicture(JpegPicture&& other) noexcept
    : bitmap_(std::exchange(other.bitmap_, nullptr)), width_(other.width_), height_(other.height_) {}

JpegPicture& JpegPicture::operator=(JpegPicture&& other) noexcept {
    if (this != &other) {
        if (bitmap_ != nullptr) DeleteObject(bitmap_);
        // The source is left empty, so its destructor deletes nothing. Without the self test
        // above, the bitmap just deleted would be taken back.
        bitmap_ = std::exchange(other.bitmap_, nullptr);
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

void JpegPicture::Draw(HDC dc, int x, int y) const {
    if (bitmap_ == nullptr) return;
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(source, bitmap_);
    BitBlt(dc, x, y, width_, height_, source, 0, 0, SRCCOPY);
    // A bitmap can be selected into one device context at a time and cannot be deleted while
    // selected, so it is taken out before the context goes.
    SelectObject(source, previous);
    DeleteDC(source);
}

}  // namespace autorun
