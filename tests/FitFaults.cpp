/*
 * Walks the widgets below the form's client area, brings each one's rectangle into the form's
 * coordinates and tests it there against the scroll bars and the client rectangle. Sizes are read
 * live, so the form has to be shown and laid out first. One control can add several entries; an
 * empty list means that no test failed.
 */
#include "FitFaults.h"

#include "forms/TForm.h"
#include "forms/TLabel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

QStringList fitFaults(const TForm *form, int viewWidth, bool holdsTheDesign)
{
    QScrollArea *scroller = form->clientScroller();
    const QRect client = TForm::clientRectFor(form->size());
    QStringList faults;
    const QList<QWidget *> controls = form->clientArea()->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        // Asks about hiding, not about scrolling: a control scrolled out of view is still tested.
        if (!control->isVisibleTo(form))
            continue;
        const QRect placed(control->mapTo(form, QPoint(0, 0)), control->size());
        for (QScrollBar *scrollBar : {scroller ? scroller->verticalScrollBar() : nullptr,
                                      scroller ? scroller->horizontalScrollBar() : nullptr}) {
            // Sharing an edge is no fault: a control whose last column is 99 does not intersect a
            // bar that starts at 100.
            if (scrollBar && scrollBar->isVisible() &&
                QRect(scrollBar->mapTo(form, QPoint(0, 0)), scrollBar->size()).intersects(placed))
                faults << control->objectName() + QStringLiteral(" (under a scroll bar)");
        }
        auto *label = qobject_cast<QLabel *>(control);
        if (label && label->width() > viewWidth)
            faults << label->objectName() + QStringLiteral(" (wider than its view)");
        // A label's whole text fits its rectangle.
        const auto *tLabel = qobject_cast<TLabel *>(control);
        // A widget that is no label gets an invalid size, which the test of `label` below keeps
        // out of the comparison.
        const QSize text = tLabel ? tLabel->textSize() : label ? label->sizeHint() : QSize();
        if (label && (text.width() > label->width() || text.height() > label->height()))
            faults << label->objectName() + QStringLiteral(" (cut)");
        if (holdsTheDesign &&
            (label || qobject_cast<QAbstractButton *>(control) ||
             qobject_cast<QPlainTextEdit *>(control)) &&
            !client.contains(placed))
            faults << control->objectName() + QStringLiteral(" (outside)");
    }
    return faults;
}
