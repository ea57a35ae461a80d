/*
 * A push button that stores two settings beside QPushButton's own: a cancel flag, off at first,
 * and the section it is skinned as; both setters only store, without a repaint.
 */
#pragma once

#include "skin/SkinSections.h"

#include <QPushButton>

// The skinned text button.
class TsButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool cancel READ cancel WRITE setCancel)
    Q_PROPERTY(QString skinSection READ skinSection WRITE setSkinSection)

public:
    explicit TsButton(QWidget *parent = nullptr);

    bool cancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }

    QString skinSection() const { return skinSection_; }
    void setSkinSection(const QString &section) { skinSection_ = section; }

private:
    bool cancel_ = false;
    QString skinSection_ = SkinSections::button;
};
