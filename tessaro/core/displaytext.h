// SPDX-License-Identifier: MIT
// Text that came from outside (the terminal's version texts, fields of a survey file, file
// names) made safe to show: a control character could otherwise end a log row early, start
// a row of its own or drive the terminal the CLI prints to.
#pragma once

#include <string>
#include <string_view>

// The text with every control character written as an escape: "\n", "\r" and "\t" for
// those three, "\xHH" (two lower-case hexadecimal digits) for the other C0 characters, NUL
// included, and for DEL; a C1 control character in its UTF-8 form (C2 80..C2 9F) becomes
// "\xc2\xHH". Everything else, UTF-8 text and backslashes included, stays as it is, so
// escaping a text twice gives the same as escaping it once.
std::string EscapeControlCharacters(std::string_view text);
