/*
 * Builds a modal-style message box whose size is fixed once, in the constructor, from its text.
 * The line breaks are normalised first, then the label is measured, and the client area, the
 * button and the outer frame are all derived from that measurement. The button, Escape, Return and
 * Enter all end in close().
 */
#include "forms/TMessageForm.h"

#include "forms/TApplication.h"
#include "skin/TCaptionBar.h"
#include "skin/TsButton.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace {
constexpr int margin = 16;
constexpr int buttonWidth = 75;
constexpr int buttonHeight = 25;
constexpr int gap = 14;
constexpr int minimumClientWidth = 160;
} // namespace

// A dialog of its owner: the window manager keeps it above that window and
// gives it no task-bar entry of its own.
TMessageForm::TMessageForm(const QString &text, QWidget *parent) : TForm(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("MessageForm"));
    setWindowTitle(TApplication::Title());

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));

    label_ = new QLabel(client);
    label_->setObjectName(QStringLiteral("Message"));
    // Plain text keeps markup in a message from being interpreted: a tag shows as typed.
    label_->setTextFormat(Qt::PlainText);
    label_->setText(displayText(text));
    // No layout manages the label, so it must take its size here, before the sums below read it.
    label_->adjustSize();

    okButton_ = new TsButton(client);
    okButton_->setObjectName(QStringLiteral("OK"));
    okButton_->setText(QStringLiteral("OK"));
    okButton_->setDefault(true);
    connect(okButton_, &TsButton::clicked, this, &TMessageForm::close);

    captionBar()->setDialogStyle(true);
    // The widest need wins. A 100 pixel label asks for 132, so the minimum of 160 applies unless
    // the caption bar wants more; the button then starts at (160 - 75) / 2 = 42.
    const int clientWidth = std::max({label_->width() + 2 * margin, buttonWidth + 2 * margin,
                                      captionBar()->preferredWidth(), minimumClientWidth});
    const int clientHeight = margin + label_->height() + gap + buttonHeight + margin / 2 + 4;
    label_->move(margin, margin);
    okButton_->setGeometry((clientWidth - buttonWidth) / 2, margin + label_->height() + gap,
                           buttonWidth, buttonHeight);

    const QSize outer(clientWidth + 2 * BorderWidth,
                      clientHeight + 2 * BorderWidth + CaptionHeight);
    // The size must be set before the centring below, which reads it through rect().
    setFixedSize(outer);
    adoptClientArea(client);

    // Centred on its owner, or on the screen; with neither it stays where
    // the window system puts it.
    QWidget *owner = parent ? parent->window() : TApplication::MainForm();
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        setDesignedPosition(area.center() - rect().center());
    okButton_->setFocus();
}

QString TMessageForm::text() const
{
    // Returns the text with its line breaks already normalised, which can differ from the string
    // given to the constructor.
    return label_->text();
}

QString TMessageForm::displayText(const QString &text)
{
    QString display = text;
    // CR LF has to go first: replacing lone CRs first would turn each pair into two line breaks.
    display.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    display.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return display;
}

void TMessageForm::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Screen readers read an alert aloud as it appears.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TMessageForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // These keys close the box whichever widget passed them on; other keys go to the base
        // form.
        event->accept();
        close();
        return;
    default:
        TForm::keyPressEvent(event);
    }
}
