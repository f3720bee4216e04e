#pragma once
// Turning a text file's bytes into UTF-16.
// A byte-order mark picks the encoding (FF FE: UTF-16 LE, FE FF: UTF-16 BE, EF BB BF:
// UTF-8) and is dropped. Without one, bytes that are valid UTF-8 are read as UTF-8 and
// all others in the legacy code page. Invalid UTF-8 sequences, lone surrogates and a
// trailing odd byte of UTF-16 each become U+FFFD; nothing is read past the end.
#include <string>
#include <string_view>

namespace yx {

enum class TextEncoding { Utf16Le, Utf16Be, Utf8WithMark, Utf8, Legacy };

// The encoding decodeText would use for these bytes.
TextEncoding detectEncoding(std::string_view bytes);

// Appends the decoded text (without the mark) to `out`.
void decodeText(std::string_view bytes, std::u16string& out);
std::u16string decodeText(std::string_view bytes);

// True when every sequence in `bytes` is well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

// Strict-enough helpers shared with the settings file.
void appendUtf8(std::string_view bytes, std::u16string& out);  // invalid -> U+FFFD
std::string toUtf8(std::u16string_view text);                  // lone surrogate -> U+FFFD

}  // namespace yx
