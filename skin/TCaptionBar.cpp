/*
 * Builds the title bar from three child buttons and a style option that describes the window's
 * state. Layout, painting and width measurement all start from the option initStyleOption fills,
 * so that the buttons, the label and what is drawn agree. Clicks are passed on as the bar's own
 * signals and change nothing here; the maximised state and the dialog look come in through the
 * setters.
 */
#include "skin/TCaptionBar.h"

#include "skin/TCaptionButton.h"

#include <QStyleOption>
#include <QStylePainter>

TCaptionBar::TCaptionBar(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    minimizeButton_ = makeButton("minimizeButton", "minimize", tr("Свернуть"));
    maximizeButton_ = makeButton("maximizeButton", "maximize", tr("Развернуть"));
    closeButton_ = makeButton("closeButton", "close", tr("Закрыть"));
    // Replaces the section every TCaptionButton starts with, so that the close button can have a
    // face of its own.
    closeButton_->setSkinSection(SkinSections::captionClose);
    connect(minimizeButton_, &QToolButton::clicked, this, &TCaptionBar::minimizeClicked);
    connect(maximizeButton_, &QToolButton::clicked, this, &TCaptionBar::maximizeClicked);
    connect(closeButton_, &QToolButton::clicked, this, &TCaptionBar::closeClicked);
}

TCaptionButton *TCaptionBar::makeButton(const char *name, const char *symbol,
                                        const QString &toolTip)
{
    auto *button = new TCaptionButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setSymbol(QString::fromLatin1(symbol));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    return button;
}

void TCaptionBar::setCaption(const QString &caption)
{
    caption_ = caption;
    update();
}

// Changes only the button's symbol, tooltip and accessible name; its object name and the signal it
// raises stay the same.
void TCaptionBar::setMaximized(bool maximized)
{
    maximizeButton_->setSymbol(maximized ? QStringLiteral("restore") : QStringLiteral("maximize"));
    const QString name = maximized ? tr("Восстановить") : tr("Развернуть");
    maximizeButton_->setToolTip(name);
    maximizeButton_->setAccessibleName(name);
}

void TCaptionBar::setDialogStyle(bool dialog)
{
    // The flag is set first, because placeButtons reads it through initStyleOption to choose the
    // title bar's flags.
    dialog_ = dialog;
    minimizeButton_->setVisible(!dialog);
    maximizeButton_->setVisible(!dialog);
    placeButtons();
    update();
}

void TCaptionBar::initStyleOption(QStyleOptionTitleBar *option) const
{
    option->initFrom(this);
    option->text = caption_;
    option->icon = window()->windowIcon();
    option->subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarSysMenu;
    option->titleBarFlags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (!dialog_)
        option->titleBarFlags |= Qt::WindowMinMaxButtonsHint;
    // Activity is written to both state and titleBarState, the two places a style may look.
    if (window()->isActiveWindow()) {
        option->state |= QStyle::State_Active;
        option->titleBarState = Qt::WindowActive;
    } else {
        option->state &= ~QStyle::State_Active;
    }
}

int TCaptionBar::preferredWidth() const
{
    // All the bar but the caption's room, and the caption in full.
    QStyleOptionTitleBar option;
    initStyleOption(&option);
    // The trial width of 1000 cancels out as long as the style gives the other parts fixed widths:
    // if it leaves 880 for the label, the rest takes 120, and the bold caption's width is added to
    // that.
    option.rect = QRect(0, 0, 1000, height());
    const QRect label =
        style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, this);
    QFont bold = font();
    bold.setBold(true);
    return option.rect.width() - label.width() + QFontMetrics(bold).horizontalAdvance(caption_);
}

// The option's rectangle is the bar's present size, so this has to run again after each resize.
void TCaptionBar::placeButtons()
{
    QStyleOptionTitleBar option;
    initStyleOption(&option);
    const std::pair<TCaptionButton *, QStyle::SubControl> places[] = {
        {minimizeButton_, QStyle::SC_TitleBarMinButton},
        {maximizeButton_, QStyle::SC_TitleBarMaxButton},
        {closeButton_, QStyle::SC_TitleBarCloseButton},
    };
    for (const auto &[button, place] : places)
        button->setGeometry(style()->subControlRect(QStyle::CC_TitleBar, &option, place, this));
}

void TCaptionBar::resizeEvent(QResizeEvent *event)
{
    placeButtons();
    QWidget::resizeEvent(event);
}

void TCaptionBar::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionTitleBar option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_TitleBar, option);
}
