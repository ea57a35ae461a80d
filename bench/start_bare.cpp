// The floor the launcher is measured against: a plain window of the main
// window's outer size with 38 plain push buttons, optionally in the skin's
// style sheet (built with BARE_SKINNED).
#include "FirstFrame.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
#ifdef BARE_SKINNED
    QFile sheet(QStringLiteral(":/skins/beijing-ext/skin.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        application.setStyleSheet(QString::fromUtf8(sheet.readAll()));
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
