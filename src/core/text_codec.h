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

// Decodes a text that arrives in pieces (a large file as it is read) into what
// decodeText gives for all of it at once. What follows the last line break so far is
// held back until more comes: no encoding here has a break inside a character, and the
// legacy code pages return to their initial state at the end of a line.
class PieceDecoder {
 public:
  // Appends to `out` the text of `piece` up to its last line break (with what was held
  // back before it). False when a text without a mark proves not to be UTF-8: whatever
  // was appended must be dropped and the pieces given again from the first, which the
  // decoder then reads in the legacy code page.
  bool take(std::string_view piece, std::u16string& out);

  // After the last piece: appends what was held back. False as for take().
  bool finish(std::u16string& out);

 private:
  enum class Form { Undecided, Utf16Le, Utf16Be, Utf8, Utf8Unconfirmed, Legacy };

  bool decode(std::string_view bytes, std::u16string& out);

  Form form_ = Form::Undecided;
  std::string held_;
};

// True when every sequence in `bytes` is well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

// Strict-enough helpers shared with the settings file.
void appendUtf8(std::string_view bytes, std::u16string& out);  // invalid -> U+FFFD
std::string toUtf8(std::u16string_view text);                  // lone surrogate -> U+FFFD

}  // namespace yx
