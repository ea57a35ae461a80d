#pragma once

#include "forms/TForm.h"

class QLabel;
class TsButton;

// The modal message box: the application title as caption, a text and one
// OK button. It is a form like the others, so it wears the same frame.
class TMessageForm : public TForm
{
    Q_OBJECT

public:
    explicit TMessageForm(const QString &text, QWidget *parent = nullptr);

    QString text() const;
    TsButton *okButton() const { return okButton_; }

    // A carriage return alone, as well as CR LF, starts a new line.
    static QString displayText(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *label_ = nullptr;
    TsButton *okButton_ = nullptr;
};
