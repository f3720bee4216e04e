#pragma once
// The one service the core needs from the system: the legacy multi-byte code page.
// Windows: the ANSI code page. Elsewhere: the locale's codeset when it is a non-UTF-8
// legacy set, otherwise code page 936 read as GB18030 (its superset). Neither fails:
// bytes that do not decode become U+FFFD (on Windows, the code page's own default
// character).
#include <string>
#include <string_view>

namespace yx {

// Appends the decoded text to `out`, so a large file is decoded straight into its
// final buffer.
void appendLegacyText(std::string_view bytes, std::u16string& out);

// Always code page 936 (GBK), whatever the system's: the built-in texts are stored so.
void appendCodePage936Text(std::string_view bytes, std::u16string& out);

// Code page 936 bytes for `text`, or false when a character has no code there.
bool encodeCodePage936(std::u16string_view text, std::string& out);

}  // namespace yx
