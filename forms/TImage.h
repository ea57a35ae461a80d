#pragma once

#include <QSvgRenderer>
#include <QWidget>

// A picture in a box, drawn unstretched from the box's top-left corner or
// centred in it, and clipped by the box. Pictures are vector drawings, so they
// are rendered afresh at whatever pixel density the screen has.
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

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString picture_;
    QSvgRenderer renderer_;
    bool center_ = false;
    bool pressed_ = false;
};
