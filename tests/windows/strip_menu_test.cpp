// pm1 as built: items, captions, order, submenu, and what each item stands for.
#include <gtest/gtest.h>

#include "menu_items.h"
#include "strip_menu.h"

namespace yx::win {
namespace {

using test::menuItems;

UINT id(MenuCommand command) { return static_cast<UINT>(command); }

TEST(StripMenu, listsTheCommandsInOrderWithTheirExactCaptionsAndNoTicks) {
  HMENU menu = createStripMenu();
  const auto items = menuItems(menu);
  const struct {
    const wchar_t* caption;
    MenuCommand command;
    bool opensSubmenu;
  } expected[] = {
      {L"退出", MenuCommand::mni_exit, false},  {L"停止", MenuCommand::Nstop, false},
      {L"置顶", MenuCommand::Ntop, false},      {L"下一行", MenuCommand::N10, false},
      {L"上一行", MenuCommand::N9, false},      {L"指定行...", MenuCommand::N4, false},
      {L"播放速度...", MenuCommand::N1, false}, {L"选择文件", MenuCommand::None, true},
      {L"关于", MenuCommand::N2, false},
  };
  ASSERT_EQ(items.size(), std::size(expected));
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].caption, expected[i].caption) << i;
    EXPECT_FALSE(items[i].checked) << i;
    EXPECT_EQ(items[i].submenu != nullptr, expected[i].opensSubmenu) << i;
    if (!expected[i].opensSubmenu) {
      EXPECT_EQ(items[i].id, id(expected[i].command)) << i;
    }
  }
  DestroyMenu(menu);
}

TEST(StripMenu, offersTheFiveBuiltInTextsAndAnyOtherFileInItsSubmenu) {
  HMENU menu = createStripMenu();
  const auto texts = menuItems(menuItems(menu).at(7).submenu);
  const struct {
    const wchar_t* caption;
    MenuCommand command;
    std::optional<std::u16string_view> text;
  } expected[] = {
      {L"《三字经》", MenuCommand::N7, u"三字经"},
      {L"《增广贤文》", MenuCommand::N6, u"增广贤文"},
      {L"《增广贤文续》", MenuCommand::N15, u"增广贤文续"},
      {L"《钱半山股经》", MenuCommand::N12, u"钱半山股经"},
      {L"《古文经典励志名言》", MenuCommand::N13, u"古文经典励志名言"},
      {L"其它文本文档...", MenuCommand::N8, std::nullopt},
  };
  ASSERT_EQ(texts.size(), std::size(expected));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].caption, expected[i].caption) << i;
    EXPECT_EQ(texts[i].id, id(expected[i].command)) << i;
    EXPECT_EQ(builtinTextOf(expected[i].command), expected[i].text) << i;
  }
  DestroyMenu(menu);
}

}  // namespace
}  // namespace yx::win
