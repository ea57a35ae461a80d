#pragma once

#include <QObject>

class QWidget;

// Base of the tests that work with the running launcher: the ten windows are
// created as at start-up and the main window is on screen.
class LauncherTestCase : public QObject
{
    Q_OBJECT

protected:
    static void startLauncher();

    // How many neighbouring device pixels differ sharply when `widget` is
    // drawn at twice the density: a picture scaled up from 1x has none.
    static int sharpEdgesAtDoubleDensity(QWidget *widget);

private slots:
    void initTestCase() { startLauncher(); }
    void cleanupTestCase();
};
