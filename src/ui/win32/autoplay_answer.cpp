/*
 * Registers the AutoPlay query message by name, turning a zero identifier into an Error.
 */
#include "ui/win32/autoplay_answer.h"

#include "platform/error.h"

namespace autorun {

UINT RegisterQueryCancelAutoPlay() {
    const UINT id = RegisterWindowMessageA("QueryCancelAutoPlay");
    if (id == 0) throw Error("The window message QueryCancelAutoPlay cannot be registered");
    return id;
}

}  // namespace autorun
