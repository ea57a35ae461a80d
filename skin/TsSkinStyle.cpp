#include "skin/TsSkinStyle.h"

#include <QStyleFactory>
#include <QWidget>

namespace {
constexpr char sectionProperty[] = "skinSection";
constexpr char formSection[] = "FORM";
} // namespace

// The skin draws over Fusion, so that whatever it leaves to the base style
// looks the same on every desktop.
TsSkinStyle::TsSkinStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

void TsSkinStyle::addForeignKind(const QString &className, const QString &section)
{
    foreignSections_.insert(className, section);
}

QString TsSkinStyle::sectionFor(const QWidget *widget) const
{
    if (widget->isWindow() && widget->windowType() != Qt::ToolTip) {
        const bool dialog = widget->windowType() == Qt::Dialog;
        return (dialog ? skinDialogs_ : skinForms_) ? QString::fromLatin1(formSection) : QString();
    }
    return foreignSections_.value(QString::fromLatin1(widget->metaObject()->className()));
}

void TsSkinStyle::polish(QWidget *widget)
{
    if (widget->property(sectionProperty).toString().isEmpty()) {
        const QString section = sectionFor(widget);
        if (!section.isEmpty())
            widget->setProperty(sectionProperty, section);
    }
    QProxyStyle::polish(widget);
}
