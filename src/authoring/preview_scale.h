#pragma once
// The factor `autorun-disc preview --scale` draws the window at.
#include <string>

namespace autorun {

// `text` as a factor the launcher itself draws at on some screen: a quarter from 1 to 4
// ("1.25", "1.5", "2"). Throws Error saying what is wrong with any other text.
double PreviewScaleFactor(const std::string& text);

}  // namespace autorun
