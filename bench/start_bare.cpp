// The floor the launcher is measured against: a plain window of the main
// window's outer size with 38 plain push buttons, optionally in the
// launcher's skin (built with BARE_SKINNED). With --stay it goes on running
// after the first frame, as the launcher does; with --open-window it then
// opens a second, plain window with a label, of the product overview's size,
// made hidden at start as the launcher's windows are, and times its first
// frame.
#include "FirstFrame.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstring>
#include <memory>

#ifdef BARE_SKINNED
#include "skin/TsSkinManager.h"
#endif

int main(int argc, char *argv[])
{
    const bool openWindow = argc > 1 && std::strcmp(argv[1], "--open-window") == 0;
    const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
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
    // Only where it is opened, so that the start alone stays the floor.
    std::unique_ptr<QWidget> other;
    if (openWindow) {
        other = std::make_unique<QWidget>();
        other->setWindowTitle(QStringLiteral("Окно"));
        other->resize(806, 830);
        auto *label = new QLabel(QStringLiteral("Надпись в простом окне"), other.get());
        label->move(16, 16);
        reportFirstFrameThenOpen(&window, other.get(), [&other] { other->show(); });
    } else if (stay) {
        reportFirstFrameAndStay(&window);
    } else {
        reportFirstFrame(&window);
    }
    window.show();
    return QApplication::exec();
}
