// Lays out arbitrary bytes as a dialog message at a width the first two bytes give, with a
// measure of 7 pixels per character: the layout must end, with no more lines than bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "view/message_layout.h"

namespace {

int Measure(std::string_view utf8) {
    int characters = 0;
    for (const char c : utf8) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters * 7;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int width = static_cast<std::int16_t>(data[0] | data[1] << 8);
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    const auto lines = autorun::LayoutMessage(text, width, Measure);
    if (lines.size() > text.size() + 1) __builtin_trap();
    return 0;
}
