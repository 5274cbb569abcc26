#pragma once
// How large each kind of archive entry may be. A medium's own entries are a few kilobytes
// (properties texts) to a few hundred kilobytes (pictures); the limits lie far above that and
// keep a damaged or hostile install.jar from deciding how much memory the launcher takes.
#include "platform/zip/zip_reader.h"

namespace autorun {

// A properties text of 4 MiB holds over 100,000 keys; each key costs the loader about 300
// bytes of memory, so the worst text stays in the hundreds of megabytes.
inline constexpr EntryLimit kPropertiesTextLimit{4u << 20, "a properties text"};

// A background picture is drawn at its natural size in a fixed window; 16 MiB of JPEG is far
// more than any screen needs.
inline constexpr EntryLimit kPictureLimit{16u << 20, "a picture"};

}  // namespace autorun
