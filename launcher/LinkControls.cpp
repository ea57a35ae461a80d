/*
 * Gives the controls listed in LinkTable a tool tip and a context menu. The constructor finds them
 * by object name, so they must exist before it runs; controls added later are not equipped. A menu
 * choice then copies the address or clicks the control.
 */
#include "launcher/LinkControls.h"

#include "launcher/LinkTable.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

LinkControls::LinkControls(QWidget *window) : QObject(window)
{
    for (const LinkTable::Entry &entry : LinkTable::entries) {
        auto *control = window->findChild<QWidget *>(QString::fromLatin1(entry.control));
        // A window need not hold every control of the table; entries without one are skipped.
        if (!control)
            continue;
        control->setToolTip(QString::fromStdString(LinkTable::addressOf(entry)));
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this,
                [this, control](const QPoint &at) { showMenu(control, at); });
    }
}

QString LinkControls::addressOf(const QWidget *control)
{
    // A null control counts as one without an address, so copyAddress() then returns false and
    // leaves the clipboard alone.
    if (!control)
        return {};
    return QString::fromStdString(LinkTable::addressOf(control->objectName().toStdString()));
}

bool LinkControls::copyAddress(const QWidget *control)
{
    const QString address = addressOf(control);
    if (address.isEmpty())
        return false;
    QGuiApplication::clipboard()->setText(address);
    return true;
}

void LinkControls::showMenu(QWidget *control, const QPoint &at)
{
    QMenu menu(control);
    menu.setObjectName(QStringLiteral("linkMenu"));
    QAction *open = menu.addAction(QStringLiteral("Открыть"));
    QAction *copy = menu.addAction(QStringLiteral("Копировать адрес"));
    // The request's position is relative to the control, but exec() takes screen coordinates. It
    // returns null when the menu is dismissed, which matches neither action.
    const QAction *chosen = menu.exec(control->mapToGlobal(at));
    if (chosen == copy) {
        copyAddress(control);
    } else if (chosen == open) {
        // The control's own click, so that its handler does what it always does.
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->click();
        else
            QMetaObject::invokeMethod(control, "clicked");
    }
}
