#pragma once

#include <QLabel>

// A text label that sizes itself to its caption, can be clicked, and takes
// its font height as a character height in pixels: -13 is 13 pixels.
class TLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(int fontHeight READ fontHeight WRITE setFontHeight)

public:
    explicit TLabel(QWidget *parent = nullptr);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

    int fontHeight() const;
    void setFontHeight(int height);

    QColor fontColor() const;
    void setFontColor(const QColor &color);

    void setCaption(const QString &caption);

    // Resizes the label to its caption when it sizes itself.
    void fitToText();

signals:
    void clicked();

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool autoSize_ = true;
    bool pressed_ = false;
};
