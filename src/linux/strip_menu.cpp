#include "strip_menu.h"

#include "builtin_texts.h"
#include "messages.h"
#include "qt_text.h"

namespace yx::qt {
namespace {

QAction* addItem(QMenu& menu, std::u16string_view caption, const char* name) {
  QAction* action = menu.addAction(toQString(caption));
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

}  // namespace

StripMenu::StripMenu() {
  pm1.setObjectName(QStringLiteral("pm1"));
  // Captions show exactly as written: Qt takes '&' as a mnemonic marker, and none of
  // the captions has one, so nothing is underlined or lost.
  mni_exit = addItem(pm1, text::kMenuExit, "mni_exit");
  Nstop = addItem(pm1, text::kMenuStop, "Nstop");
  Nstop->setCheckable(true);
  Ntop = addItem(pm1, text::kMenuOnTop, "Ntop");
  Ntop->setCheckable(true);
  N10 = addItem(pm1, text::kMenuNext, "N10");
  N9 = addItem(pm1, text::kMenuPrevious, "N9");
  N4 = addItem(pm1, text::kMenuGoToLine, "N4");
  N1 = addItem(pm1, text::kMenuPace, "N1");
  N5 = pm1.addMenu(toQString(text::kMenuChooseText));
  N5->setObjectName(QStringLiteral("N5"));

  static constexpr std::array<const char*, 5> kBuiltinItemNames{"N7", "N6", "N15", "N12",
                                                                "N13"};
  const auto texts = builtinTexts();
  for (std::size_t i = 0; i < builtinItems.size(); ++i) {
    const std::u16string_view caption =
        i < texts.size() ? texts[i].caption : std::u16string_view{};
    builtinItems[i] = addItem(*N5, caption, kBuiltinItemNames[i]);
  }
  N8 = addItem(*N5, text::kMenuOtherFile, "N8");
  N2 = addItem(pm1, text::kMenuAbout, "N2");
}

}  // namespace yx::qt
