#pragma once

#include <QPixmap>
#include <QWidget>

// A picture in a box, drawn unstretched from the box's top-left corner or
// centred in it, and clipped by the box. Pictures are vector drawings: each is
// rendered once for the pixel density of its screen and drawn from that copy
// until the density changes. A picture that can be clicked can also be
// reached with Tab, where it wears a focus ring, and pressed with Enter or
// the space bar.
class TImage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(bool center READ center WRITE setCenter)

public:
    explicit TImage(QWidget *parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString &resourcePath);

    bool center() const { return center_; }
    void setCenter(bool center);

    // The picture's own size and where it lands in the box.
    QSize pictureSize() const;
    QRect pictureRect() const;

    // The picture as last rendered for the screen; null before the first paint.
    QPixmap renderedPixmap() const { return rendered_; }

    // Whether a click does anything: something listens to clicked().
    bool isClickable() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString picture_;
    QPixmap rendered_;
    bool center_ = false;
    bool pressed_ = false;
};
