// autorun-artwork: draws the launcher's pictures at build time.
//   autorun-artwork dialog OUT.jpg              the message dialogs' picture (450 x 333)
//   autorun-artwork dialog@2x OUT.jpg           the same at twice the size, for dense screens
//   autorun-artwork main W H OUT.jpg            the demo disc's menu page picture
//   autorun-artwork second W H OUT.jpg          the demo disc's component page picture
//   autorun-artwork main@2x|second@2x W H OUT.jpg
//                                               the same at twice the size (for a W x H window)
//   autorun-artwork icon OUT.ico                the Windows launcher's icon (16 to 256 pixels)
//   autorun-artwork embed IN OUT.cpp SYMBOL HEADER
//                                               IN's bytes as a byte array SYMBOL in C++
#include <cstdlib>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "embed.h"
#include "icon_writer.h"
#include "jpeg_writer.h"
#include "pictures.h"

namespace {

constexpr int kMaxSide = 8192;

int Usage() {
    std::cerr << "usage: autorun-artwork dialog|dialog@2x OUT.jpg\n"
                 "       autorun-artwork main|second|main@2x|second@2x WIDTH HEIGHT OUT.jpg\n"
                 "       autorun-artwork icon OUT.ico\n"
                 "       autorun-artwork embed IN OUT.cpp SYMBOL HEADER\n";
    return 2;
}

int Side(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 1 || value > kMaxSide) {
        throw std::runtime_error("not a picture size: " + text);
    }
    return static_cast<int>(value);
}

int Run(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "dialog") {
        autorun::artwork::WriteJpeg(autorun::artwork::DrawDialogPicture(), args[1]);
    } else if (args.size() == 2 && args[0] == "dialog@2x") {
        autorun::artwork::WriteJpeg(autorun::artwork::DrawDialogPicture(2), args[1]);
    } else if (args.size() == 4 && args[0] == "main") {
        autorun::artwork::WriteJpeg(autorun::artwork::DrawMainPicture(Side(args[1]), Side(args[2])), args[3]);
    } else if (args.size() == 4 && args[0] == "second") {
        autorun::artwork::WriteJpeg(autorun::artwork::DrawSecondPicture(Side(args[1]), Side(args[2])), args[3]);
    } else if (args.size() == 4 && args[0] == "main@2x") {
        autorun::artwork::WriteJpeg(autorun::artwork::DrawMainPicture(Side(args[1]), Side(args[2]), 2), args[3]);
    } else if (args.size() == 4 && args[0] == "second@2x") {
        autorun::artwork::WriteJpeg(autorun::artwork::DrawSecondPicture(Side(args[1]), Side(args[2]), 2), args[3]);
    } else if (args.size() == 2 && args[0] == "icon") {
        autorun::artwork::WriteLauncherIcon(args[1]);
    } else if (args.size() == 5 && args[0] == "embed") {
        autorun::artwork::WriteByteArraySource(args[1], args[2], args[3], args[4]);
    } else {
        return Usage();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "autorun-artwork: " << error.what() << '\n';
        return 1;
    }
}
