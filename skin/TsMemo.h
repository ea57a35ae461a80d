#pragma once

#include <QPlainTextEdit>

// The skinned multi-line text box: editable, wrapping at its width, without
// scroll bars.
class TsMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString skinSection READ skinSection WRITE setSkinSection)

public:
    explicit TsMemo(QWidget *parent = nullptr);

    QString skinSection() const { return skinSection_; }
    void setSkinSection(const QString &section) { skinSection_ = section; }

private:
    QString skinSection_ = QStringLiteral("EDIT");
};
