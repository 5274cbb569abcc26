#include "ui/fltk/visible_text.h"

#include <FL/fl_draw.H>

#include <algorithm>

namespace autorun {

namespace {

// Texts this short, drawn near the window, go as they are (the common case keeps its exact
// pixels, kerning included).
constexpr std::size_t kShortText = 512;
constexpr int kSafeCoordinate = 16000;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CharacterLength(std::string_view utf8, std::size_t at) {
    std::size_t end = at + 1;
    while (end < utf8.size() && IsContinuation(utf8[end])) ++end;
    return end - at;
}

struct ClipSpan {
    int left = 0;
    int right = 0;  // exclusive
};

ClipSpan CurrentClip(int baseline) {
    int x = 0, y = 0, w = 0, h = 0;
    // A box wide enough for any window; the clip cuts it to what is drawn.
    fl_clip_box(-kSafeCoordinate, baseline - 1, 2 * kSafeCoordinate, 2, x, y, w, h);
    return ClipSpan{x, x + w};
}

}  // namespace

std::string_view CutUtf8(std::string_view utf8, std::size_t bytes) {
    if (utf8.size() <= bytes) return utf8;
    std::size_t end = bytes;
    while (end > 0 && IsContinuation(utf8[end])) --end;
    return utf8.substr(0, end);
}

void DrawVisibleText(std::string_view utf8, int x, int baseline) {
    if (utf8.empty()) return;
    const ClipSpan clip = CurrentClip(baseline);
    if (utf8.size() <= kShortText && x > -kSafeCoordinate && x < kSafeCoordinate) {
        fl_draw(utf8.data(), static_cast<int>(utf8.size()), x, baseline);
        return;
    }
    // Walk the characters once: skip those that end left of the clip, stop after the one
    // that reaches past its right edge.
    long long position = x;
    std::size_t first = utf8.size(), last = utf8.size();
    long long firstX = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = CharacterLength(utf8, at);
        const double width = fl_width(utf8.data() + at, static_cast<int>(length));
        const long long next = position + static_cast<long long>(width + 0.5);
        if (first == utf8.size() && next > clip.left) {
            first = at;
            firstX = position;
        }
        at += length;
        position = next;
        if (position >= clip.right) {
            last = at;
            break;
        }
    }
    if (first >= last) return;
    fl_draw(utf8.data() + first, static_cast<int>(last - first), static_cast<int>(firstX), baseline);
}

void DrawVisibleHorizontalLine(int from, int y, int to) {
    const ClipSpan clip = CurrentClip(y);
    from = std::max(from, clip.left);
    to = std::min(to, clip.right - 1);
    if (from <= to) fl_xyline(from, y, to);
}

}  // namespace autorun
