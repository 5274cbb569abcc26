#include "authoring/imaging_win.h"

#include <cstdio>

#include "platform/error.h"

namespace autorun {

void CheckImaging(HRESULT result, const std::string& doing) {
    if (SUCCEEDED(result)) return;
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    throw Error(doing + ": the imaging component failed (" + code + ")");
}

void CreateImagingFactory(ComReference<IWICImagingFactory>& factory, const std::string& doing) {
    // Once per thread; a thread already set up in the other model serves as it is.
    thread_local const HRESULT comReady = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(comReady) && comReady != RPC_E_CHANGED_MODE) CheckImaging(comReady, doing);
    CheckImaging(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(factory.out())),
                 doing);
}

}  // namespace autorun
