#include "view/picture_scaling.h"

#include <algorithm>
#include <cmath>

namespace autorun {

namespace {

// The source pixels and weights that make one output pixel along one axis.
struct Taps {
    int first = 0;
    std::vector<float> weights;  // for first, first + 1, ... (clamped to the edge when read)
};

std::vector<Taps> AxisTaps(double scale, int outSide) {
    const double radius = std::max(1.0, 1.0 / scale);  // in source pixels
    std::vector<Taps> axis(static_cast<std::size_t>(outSide));
    for (int out = 0; out < outSide; ++out) {
        const double centre = (out + 0.5) / scale - 0.5;
        Taps& taps = axis[static_cast<std::size_t>(out)];
        taps.first = static_cast<int>(std::floor(centre - radius)) + 1;
        const int last = static_cast<int>(std::ceil(centre + radius)) - 1;
        float total = 0;
        for (int source = taps.first; source <= last; ++source) {
            const float weight = static_cast<float>(std::max(0.0, 1.0 - std::abs(source - centre) / radius));
            taps.weights.push_back(weight);
            total += weight;
        }
        if (total <= 0) {  // cannot happen with radius >= 1; kept so a weight never divides by 0
            taps.weights.assign(1, 1.0f);
            taps.first = static_cast<int>(std::lround(centre));
            total = 1;
        }
        for (float& weight : taps.weights) weight /= total;
    }
    return axis;
}

int Clamped(int index, int side) { return std::clamp(index, 0, side - 1); }

// One source row filtered along x: outWidth pixels of three floats.
void FilterRow(const unsigned char* row, int width, const std::vector<Taps>& columns, float* out) {
    for (const Taps& taps : columns) {
        float r = 0, g = 0, b = 0;
        for (std::size_t i = 0; i < taps.weights.size(); ++i) {
            const unsigned char* pixel = row + 3 * Clamped(taps.first + static_cast<int>(i), width);
            r += taps.weights[i] * pixel[0];
            g += taps.weights[i] * pixel[1];
            b += taps.weights[i] * pixel[2];
        }
        *out++ = r;
        *out++ = g;
        *out++ = b;
    }
}

unsigned char Byte(float value) { return static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

int ScaledPictureSide(int side, double scale) { return std::max(1, static_cast<int>(std::lround(side * scale))); }

int SourceSideRead(int side, double scale, int outSide) {
    if (outSide <= 0) return 0;
    // The source pixels an output pixel reads only move on with it: the last one reads furthest.
    const Taps last = AxisTaps(scale, outSide).back();
    const int furthest = last.first + static_cast<int>(last.weights.size()) - 1;
    return std::clamp(furthest + 1, 1, side);
}

std::vector<unsigned char> ScaleRgb(const unsigned char* rgb, int width, int height, double scale, int outWidth,
                                    int outHeight) {
    const std::vector<Taps> columns = AxisTaps(scale, outWidth);
    const std::vector<Taps> rows = AxisTaps(scale, outHeight);
    const std::size_t rowFloats = static_cast<std::size_t>(outWidth) * 3;
    std::vector<unsigned char> out(rowFloats * static_cast<std::size_t>(outHeight));

    // Rows filtered along x, kept while later output rows still read them: the source rows an
    // output row reads only move down.
    std::vector<std::vector<float>> filtered(static_cast<std::size_t>(height));
    int firstKept = 0;
    std::vector<float> sum(rowFloats);
    for (int y = 0; y < outHeight; ++y) {
        const Taps& taps = rows[static_cast<std::size_t>(y)];
        for (; firstKept < Clamped(taps.first, height); ++firstKept) {
            std::vector<float>().swap(filtered[static_cast<std::size_t>(firstKept)]);
        }
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (std::size_t i = 0; i < taps.weights.size(); ++i) {
            const int source = Clamped(taps.first + static_cast<int>(i), height);
            std::vector<float>& row = filtered[static_cast<std::size_t>(source)];
            if (row.empty()) {
                row.resize(rowFloats);
                FilterRow(rgb + static_cast<std::size_t>(source) * width * 3, width, columns, row.data());
            }
            for (std::size_t k = 0; k < rowFloats; ++k) sum[k] += taps.weights[i] * row[k];
        }
        unsigned char* target = out.data() + static_cast<std::size_t>(y) * rowFloats;
        for (std::size_t k = 0; k < rowFloats; ++k) target[k] = Byte(sum[k]);
    }
    return out;
}

}  // namespace autorun
