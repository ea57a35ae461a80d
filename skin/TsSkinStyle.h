#pragma once

#include <QHash>
#include <QProxyStyle>

// The application style while a skin is active. Before the skin's style sheet
// looks at a widget, this style gives it the skin section it is drawn with
// when it has none of its own: windows get the form section, and controls of
// the foreign kinds named by the skin manager get the section of their list.
class TsSkinStyle : public QProxyStyle
{
    Q_OBJECT

public:
    TsSkinStyle();

    // Widgets whose class is exactly `className` are drawn with `section`.
    void addForeignKind(const QString &className, const QString &section);

    void setSkinForms(bool skin) { skinForms_ = skin; }
    void setSkinDialogs(bool skin) { skinDialogs_ = skin; }

    // The section the style would give `widget`; empty when it is left alone.
    QString sectionFor(const QWidget *widget) const;

    using QProxyStyle::polish;
    void polish(QWidget *widget) override;

private:
    QHash<QString, QString> foreignSections_;
    bool skinForms_ = true;
    bool skinDialogs_ = true;
};
