// Upper-casing on POSIX: the launcher's own tables.
#include "platform/text/codepage_internal.h"

namespace autorun {

std::string AnsiUpper(std::string_view text, CodePage cp) { return codepage_detail::TableUpper(text, cp); }

}  // namespace autorun
