#include "text_loader.h"

#include <new>

#include "builtin_texts.h"
#include "file_system.h"
#include "legacy_codepage.h"
#include "messages.h"
#include "text_codec.h"

namespace yx {

LineList linesFromFileBytes(std::string_view bytes) {
  std::u16string text;
  decodeText(bytes, text);
  return LineList::split(std::move(text));
}

LineList linesFromBuiltinBytes(std::string_view bytes) {
  std::u16string text;
  appendCodePage936Text(bytes, text);
  return LineList::split(std::move(text));
}

LoadedText LoadText(std::u16string_view name) {
  LoadedText loaded;
  if (isRegularFile(name)) {
    // A file far larger than memory (a disk image picked by mistake) must end in a
    // message, not in an exception through the shell's event loop.
    try {
      FileBytes file = readWholeFile(name);
      if (!file.ok) {
        loaded.error = text::cannotOpenFile(name, file.error);
        return loaded;
      }
      // Decoded, the bytes are let go before the lines are split: a novel is held in
      // at most two forms at once, never three.
      std::u16string text;
      decodeText(file.bytes, text);
      std::string().swap(file.bytes);
      loaded.lines = LineList::split(std::move(text));
    } catch (const std::bad_alloc&) {
      loaded.lines = LineList();
      loaded.error = text::cannotOpenFile(name, u"Not enough memory to hold the text");
    }
    return loaded;
  }
  const BuiltinText* builtin = findBuiltinText(name);
  if (builtin == nullptr) builtin = &fallbackText();
  loaded.lines = linesFromBuiltinBytes(builtin->bytes);
  return loaded;
}

}  // namespace yx
