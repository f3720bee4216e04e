#include "builtin_texts.h"

#include <array>
#include <cstddef>

// Generated at build time from texts/*.txt (see texts/CMakeLists.txt). Each array holds
// the file's bytes followed by one extra 0 that the size does not count.
namespace yx::data {
extern const unsigned char kSanzijing[];
extern const std::size_t kSanzijingSize;
extern const unsigned char kZengguang[];
extern const std::size_t kZengguangSize;
extern const unsigned char kZengguangXu[];
extern const std::size_t kZengguangXuSize;
extern const unsigned char kGujing[];
extern const std::size_t kGujingSize;
extern const unsigned char kLizhi[];
extern const std::size_t kLizhiSize;
}  // namespace yx::data

namespace yx {

namespace {

std::string_view bytesOf(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Built on first use rather than at namespace scope: the arrays live in another
// translation unit, and a function-local table cannot be read before it is filled.
const std::array<BuiltinText, 5>& table() {
  static const std::array<BuiltinText, 5> texts = {{
      {u"三字经", u"《三字经》", bytesOf(data::kSanzijing, data::kSanzijingSize)},
      {u"增广贤文", u"《增广贤文》", bytesOf(data::kZengguang, data::kZengguangSize)},
      {u"增广贤文续", u"《增广贤文续》",
       bytesOf(data::kZengguangXu, data::kZengguangXuSize)},
      {u"钱半山股经", u"《钱半山股经》", bytesOf(data::kGujing, data::kGujingSize)},
      {u"古文经典励志名言", u"《古文经典励志名言》",
       bytesOf(data::kLizhi, data::kLizhiSize)},
  }};
  return texts;
}

}  // namespace

std::span<const BuiltinText> builtinTexts() { return table(); }

const BuiltinText* findBuiltinText(std::u16string_view name) {
  for (const BuiltinText& text : table()) {
    if (text.name == name) return &text;
  }
  return nullptr;
}

const BuiltinText& fallbackText() { return table().front(); }

}  // namespace yx
