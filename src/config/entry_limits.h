#pragma once
// How large each kind of archive entry may be. A medium's own entries are a few kilobytes
// (properties texts) to a few hundred kilobytes (pictures); the limits lie far above that and
// keep a damaged or hostile install.jar from deciding how much memory the launcher takes.
#include "platform/zip/zip_reader.h"

namespace autorun {

// A real properties text has a few hundred keys in a few kilobytes; 4 MiB holds 100,000 long
// keys, or 840,000 of the shortest (one per line), which take the launcher about 130 MB.
inline constexpr EntryLimit kPropertiesTextLimit{4u << 20, "a properties text"};

// A background picture is drawn at its natural size in a fixed window; 16 MiB of JPEG is far
// more than any screen needs.
inline constexpr EntryLimit kPictureLimit{16u << 20, "a picture"};

}  // namespace autorun
