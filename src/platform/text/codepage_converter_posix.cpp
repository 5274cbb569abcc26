// The code-page converter over iconv.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

#include "platform/text/codepage_internal.h"
#include "platform/error.h"

namespace autorun::codepage_detail {
namespace {

iconv_t Descriptor(void* handle) { return static_cast<iconv_t>(handle); }

}  // namespace

CodePageConverter::CodePageConverter(const char* toCode, const char* fromCode)
    : handle_(static_cast<void*>(iconv_open(toCode, fromCode))) {
    // iconv_open reports failure as -1 and not as null. Throwing here also means the destructor
    // does not run, so iconv_close is not given that value.
    if (handle_ == reinterpret_cast<void*>(static_cast<std::intptr_t>(-1))) {
        throw Error(std::string("Cannot convert texts from ") + fromCode + " to " + toCode + ": " +
                    std::strerror(errno));
    }
}

CodePageConverter::~CodePageConverter() { iconv_close(Descriptor(handle_)); }

// Succeeds only when the whole input was converted and fitted into capacity; written is set on
// failure too, and then counts a partial output.
bool CodePageConverter::Convert(const char* in, std::size_t size, char* out, std::size_t capacity,
                                std::size_t& written) {
    iconv_t cd = Descriptor(handle_);
    // The descriptor is reused, so it is first put back to its initial state; otherwise something
    // held from an earlier call could enter this output.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* input = const_cast<char*>(in);
    std::size_t inputLeft = size;
    char* output = out;
    std::size_t outputLeft = capacity;
    bool converted = iconv(cd, &input, &inputLeft, &output, &outputLeft) != static_cast<size_t>(-1);
    // Some converters (1255, 1258) hold a character back to combine it with the next one.
    converted = converted && iconv(cd, nullptr, nullptr, &output, &outputLeft) != static_cast<size_t>(-1);
    // Taken after the flush, so a character released by it is counted.
    written = capacity - outputLeft;
    return converted && inputLeft == 0;
}

}  // namespace autorun::codepage_detail
