#pragma once
// The system's imaging component (WIC) for the authoring tool: its factory, COM set up for the
// calling thread first, and the reference holder its interfaces are released by.
#include <windows.h>
#include <wincodec.h>

#include <string>

namespace autorun {

// Releases a COM interface on every way out.
template <typename T>
class ComReference {
public:
    ComReference() = default;
    ~ComReference() {
        if (p_ != nullptr) p_->Release();
    }
    ComReference(const ComReference&) = delete;
    ComReference& operator=(const ComReference&) = delete;
    T* operator->() const { return p_; }
    T** out() { return &p_; }
    T* get() const { return p_; }

private:
    T* p_ = nullptr;
};

// A new imaging factory; throws Error "<doing>: the imaging component failed (0x...)" when COM
// or the component cannot be had.
void CreateImagingFactory(ComReference<IWICImagingFactory>& factory, const std::string& doing);

// Throws Error "<doing>: the imaging component failed (0x...)" for a failed call.
void CheckImaging(HRESULT result, const std::string& doing);

}  // namespace autorun
