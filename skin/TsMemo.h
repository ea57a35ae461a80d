#pragma once

#include "skin/SkinSections.h"

#include <QPlainTextEdit>

// The skinned multi-line text box: editable, wrapping at its width, without
// scroll bars, with its own background and text colours. What the user puts
// in is capped at maxLength characters: a paste, drop or input method's text
// is cut there and a key that would pass it is refused, each with a beep.
class TsMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString skinSection READ skinSection WRITE setSkinSection)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)

public:
    // Far above any text the box is for. A line is laid out whole on every
    // change, and a run without a break costs time that grows with the
    // square of its length: at this size an edit still takes milliseconds.
    static constexpr int maxLength = 16 * 1024;

    explicit TsMemo(QWidget *parent = nullptr);

    QString skinSection() const { return skinSection_; }
    void setSkinSection(const QString &section) { skinSection_ = section; }

    QColor color() const;
    void setColor(const QColor &background);

    QColor fontColor() const;
    void setFontColor(const QColor &color);

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // How many characters an insertion at the cursor may add.
    int room() const;
    // What `event` would type into the box; empty for a key that types nothing.
    QString typedText(const QKeyEvent *event) const;
    // `text` cut to `room` characters, never between the halves of one.
    static QString fitted(const QString &text, int room);

    QString skinSection_ = SkinSections::edit;
};
