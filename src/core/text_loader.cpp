#include "text_loader.h"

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
    FileBytes file = readWholeFile(name);
    if (!file.ok) {
      loaded.error = text::cannotOpenFile(name, file.error);
      return loaded;
    }
    loaded.lines = linesFromFileBytes(file.bytes);
    return loaded;
  }
  const BuiltinText* builtin = findBuiltinText(name);
  if (builtin == nullptr) builtin = &fallbackText();
  loaded.lines = linesFromBuiltinBytes(builtin->bytes);
  return loaded;
}

}  // namespace yx
