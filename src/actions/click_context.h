#pragma once
// What one click works with, made when the click starts and gone when it ends: the registry,
// read at most once for all its passes and components; the Java location, read at every pass;
// and the working copy of the action being interpreted.
#include <string>

#include "platform/registry/registry.h"

namespace autorun {

struct ClickContext {
    explicit ClickContext(CodePage cp) : registry(cp) {}

    RegistryReader registry;
    std::string action;       // the action as far as the interpreter has turned it
    std::string javaExePath;  // $JAVA
};

}  // namespace autorun
