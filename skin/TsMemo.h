#pragma once

#include <QPlainTextEdit>

// The skinned multi-line text box: editable, wrapping at its width, without
// scroll bars, with its own background and text colours.
class TsMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString skinSection READ skinSection WRITE setSkinSection)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)

public:
    explicit TsMemo(QWidget *parent = nullptr);

    QString skinSection() const { return skinSection_; }
    void setSkinSection(const QString &section) { skinSection_ = section; }

    QColor color() const;
    void setColor(const QColor &background);

    QColor fontColor() const;
    void setFontColor(const QColor &color);

private:
    QString skinSection_ = QStringLiteral("EDIT");
};
