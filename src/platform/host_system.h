#pragma once
// Which operating system a launcher runs on. A medium may carry texts and actions for each
// system; a launcher reads its own system's.
namespace autorun {

enum class HostSystem { Linux, Windows };

// The system this program was built for.
HostSystem ThisHostSystem();

}  // namespace autorun
