#pragma once
// The platform's text-to-number conversions, with their messages.
#include <cstdint>
#include <string_view>

#include "platform/text/codepage.h"

namespace autorun {

// Leading spaces, an optional sign, then decimal digits (a signed 32-bit range) or a
// hexadecimal number after "$", "x", "X", "0x" or "0X" taken as 32 bits ("$FFFFFFFF" is -1);
// nothing may follow. Otherwise throws Error("'<text>' is not a valid integer value").
std::int32_t StrToInt(std::string_view text);

// A decimal number (blanks around it, sign, a fraction after the user's decimal separator,
// exponent) is true when not zero;
// otherwise "True" or "False" in any case (upper-cased in code page `cp`). Otherwise throws
// Error("'<text>' is not a valid boolean value").
bool StrToBool(std::string_view text, CodePage cp, char decimalSeparator);

}  // namespace autorun
