#pragma once

#include "skin/SkinSections.h"

#include <QPushButton>
#include <QTextLayout>

// The skinned button with a picture. Its glyph (a vector picture, drawn at
// iconSize) and caption are laid out as one block, centred by default or
// aligned to the left; a cancel button answers the Esc key of its window.
class TsBitBtn : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool cancel READ cancel WRITE setCancel)
    Q_PROPERTY(QString skinSection READ skinSection WRITE setSkinSection)
    Q_PROPERTY(Qt::Alignment contentAlignment READ contentAlignment WRITE setContentAlignment)
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph)

public:
    explicit TsBitBtn(QWidget *parent = nullptr);

    bool cancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }

    QString skinSection() const { return skinSection_; }
    void setSkinSection(const QString &section) { skinSection_ = section; }

    Qt::Alignment contentAlignment() const { return contentAlignment_; }
    void setContentAlignment(Qt::Alignment alignment);

    // The resource path of the button's picture; empty for none.
    QString glyph() const { return glyph_; }
    void setGlyph(const QString &resourcePath);
    bool hasGlyph() const { return !glyph_.isEmpty(); }

    // The glyph as drawn at `devicePixelRatio`.
    QPixmap glyphPixmap(qreal devicePixelRatio) const;

    // Where the glyph and the caption are drawn, in the button's coordinates.
    QRect iconRect() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRect contentArea() const;
    // The caption laid out once per text or font, for measuring and drawing.
    QTextLayout &laidOutCaption() const;
    int captionWidth() const;

    QString glyph_;
    bool cancel_ = false;
    QString skinSection_ = SkinSections::button;
    Qt::Alignment contentAlignment_ = Qt::AlignCenter;
    mutable QTextLayout caption_;
    mutable bool captionStale_ = true;
};
