#pragma once

#include <QObject>

class QWidget;

// What users of a link launcher expect of every control that opens a page:
// a tool tip with the full address, and a context menu with "Открыть" and
// "Копировать адрес".
class LinkControls : public QObject
{
    Q_OBJECT

public:
    // Equips the catalogue's controls found among the children of `window`.
    explicit LinkControls(QWidget *window);

    // The address `control` opens; empty when it opens none.
    static QString addressOf(const QWidget *control);

    // Puts the address `control` opens on the clipboard; false when it opens none.
    static bool copyAddress(const QWidget *control);

private:
    void showMenu(QWidget *control, const QPoint &at);
};
