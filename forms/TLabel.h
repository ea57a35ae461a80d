#pragma once

#include <QFont>
#include <QHash>
#include <QLabel>

#include <memory>

class QPainter;
class QTextLayout;

// A text label that sizes itself to its caption, can be clicked, and takes
// its font height as a character height in pixels: -13 is 13 pixels. A label
// that is not on screen is sized when it is first shown, so the windows
// nobody opens cost nothing to lay out. A label that can be clicked can also
// be reached with Tab, where it wears a focus ring, and pressed with Enter or
// the space bar.
class TLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(int fontHeight READ fontHeight WRITE setFontHeight)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)

public:
    explicit TLabel(QWidget *parent = nullptr);
    ~TLabel() override;

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

    int fontHeight() const;
    void setFontHeight(int height);

    QColor fontColor() const;
    void setFontColor(const QColor &color);

    void setCaption(const QString &caption);

    // Resizes the label to its caption when it sizes itself: now when it is
    // on screen, otherwise as it is shown.
    void fitToText();

    // The size of the caption laid out in the label's font, within the wrap
    // width when it has one.
    QSize textSize() const;
    // The same, laid out in at most `width` pixels; 0 for no limit.
    QSize textSize(int width) const;

    // Lays the caption out in at most `width` pixels where a window cannot
    // give it its designed width: a paragraph with a line wider than that
    // reflows at words, the others keep their lines. 0 lifts the limit.
    void setWrapWidth(int width);
    int wrapWidth() const { return wrapWidth_; }
    // Whether the caption is drawn reflowed now.
    bool isReflowed() const { return !reflowed_.isNull(); }

    // Whether a click does anything: something listens to clicked().
    bool isClickable() const;

signals:
    void clicked();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The caption with the paragraphs that do not fit `width` joined into
    // one line each, to be wrapped; a null string when all of it fits.
    QString reflowedFor(int width) const;

    // A paragraph of the caption: its lines, the same joined into one line,
    // and the advance of its widest line, measured once for the caption and
    // font below, however many widths a window tries.
    struct Paragraph
    {
        QString lines;
        QString joined;
        int widestLine = 0;
    };
    const QList<Paragraph> &paragraphs() const;
    mutable QList<Paragraph> paragraphs_;
    mutable QString paragraphsText_;
    mutable QFont paragraphsFont_;
    mutable bool paragraphsKnown_ = false;

    // A caption laid out as the style lays out a label's plain text: its
    // lines (null where the style draws the label's text itself) and the
    // room they take.
    struct Layout
    {
        std::shared_ptr<QTextLayout> lines;
        QSizeF extent;
        QString caption;
        QFont font;
        int flags = 0;
        qreal lineWidth = 0;
    };
    // Lays `caption` out for `flags` and, where it wraps, `lineWidth`.
    Layout layOut(const QString &caption, int flags, qreal lineWidth) const;
    // Whether the caption can be measured and painted from layOut().
    bool paintsOwnLayout() const;
    void paintLayout(QPainter *painter, const QRect &rect, const Layout &layout) const;

    // What the label measured for a width: its size, and the layout it
    // measured, which is painted where the label has that size, so that
    // its text is shaped once.
    struct Measurement
    {
        QSize size;
        Layout layout;
    };
    const Measurement &measurement(int width) const;
    // Measured for the caption and font below, by width: a window that fits
    // itself asks for the same widths several times while it is shown.
    mutable QHash<int, Measurement> measured_;
    mutable QString measuredText_;
    mutable QFont measuredFont_;
    mutable Qt::Alignment measuredAlignment_;
    // Laid out for painting where the label does not have a measured size.
    mutable Layout painted_;

    bool autoSize_ = true;
    bool sizePending_ = true;
    bool pressed_ = false;
    int wrapWidth_ = 0;
    QString reflowed_;
};
