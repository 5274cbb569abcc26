#pragma once
/* The application object at the root of what readers see, and the publishing that keeps its
 * windows and their descendants equal to the launcher's description. */
#include <atk/atk.h>

#include "reader_object.h"

/* The root: the application named `name`, its children the published windows. */
AtkObject* autorun_reader_root_new(const char* name, const AutorunPressTarget* target);

/* Makes the root's windows those of `nodes` (see reader_plugin.h), telling readers what
 * changed: objects whose place and role stay are updated in place, others are replaced. */
void autorun_reader_root_publish(AtkObject* root, const struct AutorunReaderNode* nodes, int count);
