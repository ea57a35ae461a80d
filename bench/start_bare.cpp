// The floor the launcher is measured against: a plain window of the main
// window's outer size with 38 plain push buttons, optionally in the
// launcher's skin (built with BARE_SKINNED).
#include "FirstFrame.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#ifdef BARE_SKINNED
#include "skin/TsSkinManager.h"
#endif

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
#ifdef BARE_SKINNED
    TsSkinManager manager;
    TsInternalSkin skin;
    skin.name = QStringLiteral("Beijing Ext (internal)");
    skin.folder = QStringLiteral(":/skins/beijing-ext");
    manager.setInternalSkins({skin});
    manager.setSkinName(skin.name);
    TsThirdPartyLists thirdParty;
    thirdParty.ThirdButtons = QStringList{QStringLiteral("QPushButton")};
    manager.setThirdParty(thirdParty);
    manager.setActive(true);
#endif
    QWidget window;
    window.setWindowTitle(QStringLiteral("CMS Tovix"));
    window.resize(585, 497);
    for (int i = 0; i < 38; ++i) {
        auto *button = new QPushButton(QStringLiteral("Кнопка %1").arg(i + 1), &window);
        button->setProperty("skinSection", QStringLiteral("BUTTON"));
        button->setGeometry(4 + 144 * (i / 12), 30 + 24 * (i % 12), 140, 25);
    }
    reportFirstFrame(&window);
    window.show();
    return QApplication::exec();
}
