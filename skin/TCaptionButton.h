#pragma once

#include "skin/SkinSections.h"

#include <QPixmap>
#include <QToolButton>

// A minimise, maximise, restore or close button of the caption bar. The
// style draws its face and gives its symbol, at the screen's pixel density.
class TCaptionButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QString skinSection READ skinSection WRITE setSkinSection)

public:
    explicit TCaptionButton(QWidget *parent = nullptr);

    QString skinSection() const { return skinSection_; }
    void setSkinSection(const QString &section) { skinSection_ = section; }

    // The skin picture drawn on the face ("minimize", "maximize", …).
    QString symbol() const { return symbol_; }
    void setSymbol(const QString &symbol);

    // The symbol as last drawn, in the state it was drawn in; null before
    // the first paint.
    QPixmap symbolPixmap() const { return symbolPixmap_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void renderSymbol(qreal devicePixelRatio);

    QString skinSection_ = SkinSections::captionButton;
    QString symbol_;
    QPixmap symbolPixmap_;
};
