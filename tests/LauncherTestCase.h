#pragma once

#include <QObject>

#include <functional>

class QWidget;
class TMessageForm;

// Base of the tests. By default the ten windows are created as at start-up
// and the main window is on screen; a test that needs the program less far
// along declares its own initTestCase and calls the step it needs.
class LauncherTestCase : public QObject
{
    Q_OBJECT

protected:
    // The application's title, look and design font, before any window.
    static void startApplication();
    // Then the ten windows, none of them shown yet.
    static void createWindows();
    // Then the main window on screen.
    static void startLauncher();

    // How many neighbouring device pixels differ sharply when `widget` is
    // drawn at twice the density: a picture scaled up from 1x has none.
    static int sharpEdgesAtDoubleDensity(QWidget *widget);

    // Hands the next message box to `inspect` once it is open and closes it
    // afterwards if `inspect` left it open, so the caller's modal wait ends.
    static void whenMessageBoxOpens(std::function<void(TMessageForm *)> inspect);

private slots:
    void initTestCase() { startLauncher(); }
    void cleanupTestCase();
};
