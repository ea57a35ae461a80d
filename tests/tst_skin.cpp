/*
 * Checks the skin both by the section names that widgets carry in their skinSection property and
 * by the pixels they paint when grabbed. The slots run in declaration order and share the
 * application style and the Form windows. The first one needs the application still unskinned,
 * records the plain look, and then calls WindowSet::create, on which the later ones depend. Slots
 * that resize a shared window, change a button's state or switch the skin off put that back before
 * they end.
 */
#include "LauncherTestCase.h"

#include "app/WindowSet.h"
#include "forms/ShowMessage.h"
#include "forms/TImage.h"
#include "forms/TLabel.h"
#include "forms/TMessageForm.h"
#include "info/Unit10.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "info/Unit5.h"
#include "info/Unit6.h"
#include "info/Unit7.h"
#include "info/Unit8.h"
#include "info/Unit9.h"
#include "launcher/Unit1.h"
#include "skin/SkinData.h"
#include "skin/SkinSections.h"
#include "skin/SkinSettings.h"
#include "skin/TCaptionBar.h"
#include "skin/TCaptionButton.h"
#include "skin/TsBitBtn.h"
#include "skin/TsButton.h"
#include "skin/TsMemo.h"
#include "skin/TsSkinManager.h"
#include "skin/TsSkinStyle.h"

#include "AllForms.h"

#include <QtTest>

#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <QStyle>
#include <QStyleFactory>
#include <cmath>
#include <memory>

namespace {

QString sectionOf(const QWidget *widget)
{
    // A widget without the property gives an invalid variant and so an empty string, which the
    // tests read as having no section.
    return widget->property("skinSection").toString();
}

void repolish(QWidget *widget)
{
    // Changing the property does not by itself make the style look at the widget again, so the
    // style is detached and applied anew.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// The skin draws a widget by its section: with a section the skin does not
// know, the same widget looks different.
bool drawnBySkin(QWidget *widget)
{
    // The style may assign the section while polishing, so this must come before the section is
    // saved.
    widget->ensurePolished();
    const QVariant section = widget->property("skinSection");
    const QImage skinned = widget->grab().toImage();
    widget->setProperty("skinSection", QStringLiteral("NONE"));
    repolish(widget);
    const QImage unskinned = widget->grab().toImage();
    widget->setProperty("skinSection", section);
    repolish(widget);
    // The second half proves that the old section brings the old picture back, so a widget that
    // merely paints differently from one grab to the next does not pass.
    return skinned != unskinned && widget->grab().toImage() == skinned;
}

int colourDistance(QRgb a, QRgb b)
{
    // Sums the three channel differences and ignores alpha, giving 0 for equal colours and 765 for
    // black against white. The thresholds in the tests are on this scale.
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// The colours of a button's face away from its caption: the left border, the
// face just inside it, at the top, middle and bottom.
QList<QRgb> faceSamples(QPushButton *button)
{
    const QImage face = button->grab().toImage();
    QList<QRgb> samples;
    // Using height minus one keeps the row inside the image. A face 25 pixels high is sampled at
    // rows 7, 12 and 16.
    for (const double y : {0.3, 0.5, 0.7}) {
        const int row = int(y * (face.height() - 1));
        samples << face.pixel(0, row) << face.pixel(3, row);
    }
    // The top and bottom borders bring the list to eight samples in a fixed order, so two lists
    // can be compared index by index.
    samples << face.pixel(face.width() / 2, 0) << face.pixel(face.width() / 2, face.height() - 1);
    return samples;
}

// Holds copies of a label's font and colour, because the windows they were read from are destroyed
// before the comparison.
struct LabelLook
{
    QFont font;
    QColor text;
};

} // namespace

// The one skin that paints every window, button, memo and message box.
class TestSkin : public LauncherTestCase
{
    Q_OBJECT

private slots:
    // The first slot asserts that no skin style is installed yet, so nothing before it may create
    // the window set.
    void initTestCase() { startApplication(); }
    void labelsAndPicturesKeepTheirLook();
    void onlyPlainButtonsAmongForeignControlsWearTheSkin();
    void everyWindowWearsTheSkin();
    void everyButtonWearsTheButtonSection();
    void memoWearsTheEditSection();
    void plainButtonLooksLikeTheFeatureButtons();
    void focusIsVisibleOnButtons();
    void messageBoxWearsTheSkin();
    void captionRepaintsOnActivationChange();
    void activationRepaintsTheFrameNotTheControls();
    void activationRepaintsControlsTheSkinTellsApart();
    void everyControlNamesASectionOfTheSkin();
    void menusWearTheSkin();
    void scrollBarsWearTheSkin();
    void closeButtonShowsAWhiteCrossOnRed();
    void focusRingStaysAboveNeighbours();
    void switchingTheSkinOffTakesItsSectionsBack();
};

void TestSkin::labelsAndPicturesKeepTheirLook()
{
    // The same windows built once in the plain look and once in the skin.
    QMap<QString, LabelLook> plain;
    {
        // These two live in a block of their own, so they are gone before the skinned set is
        // created. Form name plus label name is the key under which each look is found again.
        TForm3 overview;
        TForm10 licence;
        for (TForm *form : QList<TForm *>{&overview, &licence}) {
            form->show();
            for (TLabel *label : form->findChildren<TLabel *>())
                plain.insert(form->objectName() + label->objectName(),
                             {label->font(), label->fontColor()});
            form->hide();
        }
    }
    // Guards against a pass in which few or no labels were found to compare.
    QVERIFY(plain.size() > 20);
    QVERIFY(!qobject_cast<TsSkinStyle *>(QApplication::style()));

    WindowSet::create();
    QVERIFY(qobject_cast<TsSkinStyle *>(QApplication::style()));
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    int compared = 0;
    for (TForm *form : QList<TForm *>{Form3, Form10}) {
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        for (TLabel *label : form->findChildren<TLabel *>()) {
            const QString key = form->objectName() + label->objectName();
            // This has to precede the lookups, since indexing a QMap with a missing key would
            // insert a default entry.
            QVERIFY2(plain.contains(key), qPrintable(key));
            QCOMPARE(label->font(), plain[key].font);
            QCOMPARE(label->fontColor(), plain[key].text);
            ++compared;
        }
        form->close();
    }
    // Equal counts show that no label was lost. They also catch two labels sharing a key, which
    // would be counted twice here but stored once.
    QCOMPARE(compared, plain.size());
    // No picture's look was recorded in the plain style, so the images are checked by their empty
    // section alone.
    for (TImage *image : Form1->findChildren<TImage *>())
        QVERIFY2(sectionOf(image).isEmpty(), qPrintable(image->objectName()));
    // The credit labels keep black; the nickname labels stay underlined.
    auto *nickname = Form1->findChild<TLabel *>(QStringLiteral("Label3"));
    QCOMPARE(nickname->fontColor(), QColor(Qt::black));
    QVERIFY(nickname->font().underline());
}

void TestSkin::onlyPlainButtonsAmongForeignControlsWearTheSkin()
{
    // Of the toolkit's own controls placed in a window, the push button is
    // drawn as a skinned button and a text box keeps the plain look.
    QPushButton button(QStringLiteral("Кнопка"), Form1->clientArea());
    button.setGeometry(0, 0, 140, 25);
    QPlainTextEdit edit(Form1->clientArea());
    edit.setGeometry(0, 30, 140, 40);
    // Neither control is shown; grabbing renders hidden widgets too. This call also polishes the
    // button, so its section can be read afterwards.
    QVERIFY(drawnBySkin(&button));
    QCOMPARE(sectionOf(&button), QStringLiteral("BUTTON"));
    // Without polishing, the section would be empty simply because the style had not seen the
    // widget yet.
    edit.ensurePolished();
    QCOMPARE(sectionOf(&edit), QString());
}

void TestSkin::everyWindowWearsTheSkin()
{
    for (TForm *form : allForms()) {
        // As every window is before it is first seen.
        form->ensurePolished();
        // The section is known only after polishing, and drawnBySkin needs the right one in place
        // to restore it.
        QCOMPARE(sectionOf(form), QStringLiteral("FORM"));
        QVERIFY2(drawnBySkin(form), qPrintable(form->objectName()));
        QCOMPARE(sectionOf(form->captionBar()), QStringLiteral("CAPTION"));
        QVERIFY(drawnBySkin(form->captionBar()));
        TCaptionBar *bar = form->captionBar();
        for (TCaptionButton *button :
             {bar->minimizeButton(), bar->maximizeButton(), bar->closeButton()})
            QVERIFY2(drawnBySkin(button), qPrintable(button->objectName()));
    }
    // The edge is the skin's, two-toned inside the frame, a pixel each: a
    // dark outline, a lighter tone than the window's background, then the
    // background itself.
    const QImage frame = Form5->grab().toImage();
    // The middle row crosses the left edge well away from the corners and the caption.
    const int middle = frame.height() / 2;
    const QRgb outline = frame.pixel(0, middle);
    const QRgb inner = frame.pixel(1, middle);
    const QRgb background = frame.pixel(3, middle);
    QVERIFY(colourDistance(outline, inner) > 60);
    QVERIFY(colourDistance(inner, background) > 20);
    QVERIFY(qGray(inner) > qGray(background) && qGray(background) > qGray(outline));
    // Columns 2 and 3 being equal shows that the edge is exactly two pixels wide: outline, lighter
    // tone, then background.
    QCOMPARE(frame.pixel(2, middle), background);
}

void TestSkin::everyButtonWearsTheButtonSection()
{
    const QList<TsBitBtn *> bitButtons = Form1->findChildren<TsBitBtn *>();
    // The fixed count keeps the loop from passing on an empty list; the same holds for the six
    // feature buttons.
    QCOMPARE(bitButtons.size(), 38);
    for (TsBitBtn *button : bitButtons) {
        QCOMPARE(sectionOf(button), QStringLiteral("BUTTON"));
        QVERIFY2(drawnBySkin(button), qPrintable(button->objectName()));
    }
    const QList<TsButton *> featureButtons = Form3->findChildren<TsButton *>();
    QCOMPARE(featureButtons.size(), 6);
    for (TsButton *button : featureButtons) {
        QCOMPARE(sectionOf(button), QStringLiteral("BUTTON"));
        QVERIFY2(drawnBySkin(button), qPrintable(button->objectName()));
    }
    // The plain push button is skinned through the foreign-button list.
    auto *highlight = Form3->findChild<QPushButton *>(QStringLiteral("Button1"));
    // The class name is compared exactly because a cast to QPushButton would also accept a derived
    // class such as TsButton.
    QCOMPARE(QByteArray(highlight->metaObject()->className()), QByteArray("QPushButton"));
    QCOMPARE(sectionOf(highlight), QStringLiteral("BUTTON"));
    QVERIFY(drawnBySkin(highlight));
}

void TestSkin::memoWearsTheEditSection()
{
    auto *memo = Form2->findChild<TsMemo *>(QStringLiteral("sMemo1"));
    QCOMPARE(sectionOf(memo), QStringLiteral("EDIT"));
    QVERIFY(drawnBySkin(memo));
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    // Still a white box with black text, and its border changes with focus.
    QCOMPARE(memo->color(), QColor(Qt::white));
    QCOMPARE(memo->fontColor(), QColor(Qt::black));
    // A widget has keyboard focus only while its window is active, so the focused border could not
    // be grabbed without this.
    Form2->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    memo->setFocus();
    // Column 0 at mid-height lies on the left border, clear of the text.
    const QRgb focused = memo->grab().toImage().pixel(0, memo->height() / 2);
    memo->clearFocus();
    const QRgb unfocused = memo->grab().toImage().pixel(0, memo->height() / 2);
    QVERIFY(colourDistance(focused, unfocused) > 60);
    Form2->close();
}

void TestSkin::plainButtonLooksLikeTheFeatureButtons()
{
    Form3->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    auto *highlight = Form3->findChild<QPushButton *>(QStringLiteral("Button1"));
    auto *feature = Form3->findChild<TsButton *>(QStringLiteral("sButton1"));
    // Focus changes a button's border, and either button might hold it after the window opens, so
    // both are cleared before sampling.
    highlight->clearFocus();
    feature->clearFocus();

    const QList<QRgb> plain = faceSamples(highlight);
    const QList<QRgb> skinned = faceSamples(feature);
    // A distance of 12 allows an average difference of 4 per channel, enough for rounding in
    // gradients but not for another style.
    for (int i = 0; i < plain.size(); ++i)
        QVERIFY2(colourDistance(plain[i], skinned[i]) <= 12,
                 qPrintable(QStringLiteral("sample %1: %2 against %3")
                                .arg(i)
                                .arg(plain[i], 0, 16)
                                .arg(skinned[i], 0, 16)));

    // The same button in the platform's own look is told apart by the samples.
    QPushButton fusion(QStringLiteral("Выделить"));
    QScopedPointer<QStyle> fusionStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    fusion.setStyle(fusionStyle.data());
    // The same size puts the samples at the same rows and columns as on the skinned button.
    fusion.resize(highlight->size());
    const QList<QRgb> unskinned = faceSamples(&fusion);
    // This is the counter-check of the tolerance: if a Fusion button passed it at all eight
    // samples, the match above would prove nothing.
    int differing = 0;
    for (int i = 0; i < unskinned.size(); ++i)
        differing += colourDistance(unskinned[i], skinned[i]) > 12;
    QVERIFY(differing > 0);
    Form3->close();
}

void TestSkin::focusIsVisibleOnButtons()
{
    Form1->Show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    auto *forum = Form1->findChild<TsBitBtn *>(QStringLiteral("sBitBtn1"));
    auto *photo = Form1->findChild<TsBitBtn *>(QStringLiteral("sBitBtn2"));
    // With focus on one button the other serves as the unfocused reference, so both pictures come
    // from the same active window.
    forum->setFocus();
    const QImage focused = forum->grab().toImage();
    const QImage unfocused = photo->grab().toImage();
    // The mark runs along the whole border, two pixels deep.
    int marked = 0;
    // Column 1 is the second pixel of the border. Four rows are left out at each end for the
    // corners, so at a height of 25 rows 4 to 20 are tested and all 17 must be marked.
    for (int y = 4; y < focused.height() - 4; ++y)
        marked += colourDistance(focused.pixel(1, y), unfocused.pixel(1, y)) > 60;
    QCOMPARE(marked, focused.height() - 8);
}

void TestSkin::messageBoxWearsTheSkin()
{
    bool inspected = false;
    // The check is queued before the box opens because ShowMessage does not return until the box
    // is closed. The timer fires in the box's own event loop.
    QTimer::singleShot(0, qApp, [&] {
        auto *box = qobject_cast<TMessageForm *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // A failing check returns from the lambda at once. The guard still closes the box then, as
        // otherwise ShowMessage would keep waiting. It is set after the null check because it uses
        // the pointer.
        const auto closeBox = qScopeGuard([box] { box->close(); });
        QCOMPARE(box->windowType(), Qt::Dialog);
        QVERIFY(box->windowHandle());
        QCOMPARE(box->windowHandle()->transientParent(), Form1->windowHandle());
        QCOMPARE(sectionOf(box), QStringLiteral("FORM"));
        QVERIFY(drawnBySkin(box));
        QVERIFY(drawnBySkin(box->captionBar()));
        QVERIFY(drawnBySkin(box->okButton()));
        QCOMPARE(sectionOf(box->okButton()), QStringLiteral("BUTTON"));
        // Its frame is drawn like the main window's.
        const QImage boxFrame = box->grab().toImage();
        const QImage mainFrame = Form1->grab().toImage();
        QVERIFY(colourDistance(boxFrame.pixel(2, boxFrame.height() / 2),
                               mainFrame.pixel(2, mainFrame.height() / 2)) <= 6);
        // Reached only when the checks above have passed, so the final QVERIFY also fails if the
        // lambda stopped early or did not run.
        inspected = true;
    });
    ShowMessage(QStringLiteral("R 123 456 789 012"));
    QVERIFY(inspected);
}

namespace {

// Notes, for each paint of the caption bar, whether its window was active.
class PaintWatcher : public QObject
{
public:
    // The watched widget is not owned. Destroying the watcher removes the filter, so a local
    // watcher stops noting paints when its scope ends.
    explicit PaintWatcher(QWidget *watched) : watched_(watched)
    {
        watched->installEventFilter(this);
    }
    // Grows by one entry per paint event, with true for an active window. Tests clear it to begin
    // a new observation.
    QList<bool> paintedActive;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == watched_ && event->type() == QEvent::Paint)
            paintedActive << watched_->isActiveWindow();
        // Returning false passes the event on, so that the widget still paints.
        return false;
    }

private:
    QWidget *watched_;
};

} // namespace

void TestSkin::captionRepaintsOnActivationChange()
{
    Form4->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    Form6->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form6));
    QVERIFY(!Form4->isActiveWindow());

    PaintWatcher watcher(Form4->captionBar());
    // Grabbing sends a paint event of its own, which the watcher notes. Pending events are then
    // run and the list cleared, leaving only paints caused by the activation that follows.
    const QImage inactive = Form4->captionBar()->grab().toImage();
    QCoreApplication::processEvents();
    watcher.paintedActive.clear();

    Form4->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    // The repaint arrives through the event loop, possibly after the window has become active, so
    // this polls instead of checking once.
    QTRY_VERIFY(watcher.paintedActive.contains(true));
    const QImage active = Form4->captionBar()->grab().toImage();
    // A third of the way across and two rows down, the sample is meant to hit bare caption rather
    // than title or buttons.
    const QPoint away(active.width() / 3, 2);
    QVERIFY(colourDistance(active.pixel(away), inactive.pixel(away)) > 60);

    watcher.paintedActive.clear();
    Form6->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form6));
    QTRY_VERIFY(watcher.paintedActive.contains(false));
    Form4->close();
    Form6->close();
}

void TestSkin::activationRepaintsTheFrameNotTheControls()
{
    // What the window shows, and what painting all of it anew gives.
    const auto shown = [](QWidget *window) {
        // Reads the pixels really on the screen, which would show a part left stale. Both lambdas
        // convert to RGB32 because images of different formats do not compare equal.
        return window->screen()
            ->grabWindow(window->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto painted = [](QWidget *window) {
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The skin draws the frame's outline and the caption differently in an
    // active window, and the controls the same.
    Form4->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    const QImage active = painted(Form4);
    Form6->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form6));
    QVERIFY(!Form4->isActiveWindow());
    QCoreApplication::processEvents();
    const QImage inactive = painted(Form4);
    // Screen and fresh painting must agree before the switch, or the same comparison after it
    // would say nothing about what was repainted.
    QCOMPARE(shown(Form4), inactive);
    const QPoint outline(0, active.height() / 2);
    QVERIFY(colourDistance(active.pixel(outline), inactive.pixel(outline)) > 0);

    // QObjects cannot be copied, so the vector holds pointers. The watchers are made after the
    // grabs above, whose paint events would otherwise be counted.
    std::vector<std::unique_ptr<PaintWatcher>> controls;
    for (QWidget *control : Form4->clientArea()->findChildren<QWidget *>())
        controls.push_back(std::make_unique<PaintWatcher>(control));
    QVERIFY(!controls.empty());
    PaintWatcher caption(Form4->captionBar());
    Form4->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    QTRY_VERIFY(caption.paintedActive.contains(true));
    // A control's repaint might still be queued when the caption's has arrived; running the events
    // gives it the chance to show up.
    QCoreApplication::processEvents();
    for (const auto &control : controls)
        QVERIFY(control->paintedActive.isEmpty());
    // Together with the empty lists this shows that leaving the controls unpainted still gives the
    // full active picture.
    QCOMPARE(shown(Form4), active);
    Form4->close();
    Form6->close();
}

void TestSkin::activationRepaintsControlsTheSkinTellsApart()
{
    // A skin whose buttons are grey in an inactive window.
    SkinData skin = SkinData::load(QStringLiteral(":/skins/beijing-ext"));
    // The skin as loaded must answer false, so that the true answer below is due to the replaced
    // button section.
    QVERIFY(!TsSkinStyle(skin).controlsChangeWithActivation());
    // Inserting under an existing key replaces the section in this local copy. The two faces
    // differ by 119 in each channel, a distance of 357.
    skin.sections.insert(SkinSections::button,
                         SkinSection::read(SkinSettings::parse("[BUTTON]\nFace=#ffffff\n"
                                                               "[BUTTON.Inactive]\nFace=#888888\n"),
                                           SkinSections::button));
    // Declared before the form, so it is destroyed after the widgets that use it.
    // QWidget::setStyle does not reach child widgets, which is why the button and the label are
    // given the style separately.
    TsSkinStyle style(skin);
    QVERIFY(style.controlsChangeWithActivation());
    TForm form;
    form.setStyle(&style);
    auto *button = new TsButton(&form);
    button->setStyle(&style);
    button->setGeometry(40, 60, 75, 25);
    // Not focused either, so that only its face calls for a repaint.
    button->setFocusPolicy(Qt::NoFocus);
    // The label is the contrast case: it has no separate inactive look in this skin and must stay
    // unpainted while the button repaints.
    auto *label = new TLabel(&form);
    label->setStyle(&style);
    label->setText(QStringLiteral("Надпись"));
    label->move(40, 100);
    form.resize(300, 200);
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    PaintWatcher buttonPaints(button);
    PaintWatcher labelPaints(label);
    Form6->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form6));
    QTRY_VERIFY(buttonPaints.paintedActive.contains(false));
    QCoreApplication::processEvents();
    QVERIFY(labelPaints.paintedActive.isEmpty());
    form.setStyle(nullptr);
    Form6->close();
}

void TestSkin::everyControlNamesASectionOfTheSkin()
{
    // Whatever section a control of any window names, the skin has; and every
    // section of the skin is named by a control or drawn inside one.
    const SkinData skin = SkinData::load(QStringLiteral(":/skins/beijing-ext"));
    const QStringList inSkin = skin.sections.keys();
    QStringList unknown;
    // Tool tips, menu items, and the grooves and handles of scroll bars are
    // drawn by the style inside other sections.
    QSet<QString> used{SkinSections::toolTip, SkinSections::menuItem, SkinSections::scrollGroove,
                       SkinSections::scrollHandle};
    // The memo's menu, and the scroll bars it keeps hidden.
    auto *memo = Form2->findChild<TsMemo *>(QStringLiteral("sMemo1"));
    // The caller owns the menu that createStandardContextMenu returns. It belongs to no window, so
    // the loop below would not meet it.
    const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
    menu->ensurePolished();
    used << sectionOf(menu.get());
    for (TForm *form : allForms()) {
        form->ensurePolished();
        QList<QWidget *> widgets = form->findChildren<QWidget *>();
        // findChildren leaves out the form itself, which names a section too.
        widgets.prepend(form);
        for (QWidget *widget : widgets) {
            widget->ensurePolished();
            const QString section = sectionOf(widget);
            if (section.isEmpty())
                continue;
            used << section;
            if (!inSkin.contains(section))
                unknown << widget->objectName() + QLatin1Char(':') + section;
        }
    }
    // Reported first because it lists each offender as object name and section, where the set
    // comparison would only show a difference.
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u' ')));
    // Equality works both ways: it fails for a skin section nobody uses, and for a menu or preset
    // name that the skin lacks.
    QCOMPARE(used, QSet<QString>(inSkin.begin(), inSkin.end()));
}

void TestSkin::menusWearTheSkin()
{
    // The memo's menu, as the toolkit makes it.
    auto *memo = Form2->findChild<TsMemo *>(QStringLiteral("sMemo1"));
    const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
    menu->ensurePolished();
    QCOMPARE(sectionOf(menu.get()), QStringLiteral("MENU"));
    QVERIFY(drawnBySkin(menu.get()));
    // Under the pointer an item wears the skin's warm highlight, not the
    // base style's blue.
    QAction *first = menu->actions().constFirst();
    const QRect item = menu->actionGeometry(first);
    // Three pixels in from the item's left edge the sample should miss the text and show only the
    // item's background.
    const QPoint spot(item.left() + 3, item.center().y());
    const QRgb resting = menu->grab().toImage().pixel(spot);
    for (QAction *action : menu->actions()) {
        // The first entry may be disabled, so the highlighted item can be a different one from the
        // resting sample, and its rectangle is fetched anew.
        if (action->isEnabled() && !action->isSeparator()) {
            menu->setActiveAction(action);
            break;
        }
    }
    const QRect active = menu->actionGeometry(menu->activeAction());
    const QRgb hovered = menu->grab().toImage().pixel(active.left() + 3, active.center().y());
    QVERIFY(colourDistance(resting, hovered) > 30);
    // Red must exceed blue by more than 40, which a blue or grey highlight cannot satisfy whatever
    // its distance from the resting colour.
    QVERIFY2(qRed(hovered) > qBlue(hovered) + 40, qPrintable(QString::number(hovered, 16)));
}

void TestSkin::scrollBarsWearTheSkin()
{
    // A window made smaller than designed scrolls with skinned bars.
    Form10->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form10));
    // Form10 is shared with other slots, so its geometry is kept and put back at the end.
    const QRect designed = Form10->geometry();
    Form10->setGeometry(QRect(designed.topLeft(), QSize(600, 300)));
    QVERIFY(Form10->clientScroller());
    QScrollBar *bar = Form10->clientScroller()->verticalScrollBar();
    // The bar appears once the layout has reacted to the new size, which may take a turn of the
    // event loop.
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(sectionOf(bar), QStringLiteral("SCROLLBAR"));
    QVERIFY(drawnBySkin(bar));
    // The handle stands out from its groove.
    QStyleOptionSlider option;
    // initFrom fills in only the general widget state. The range, position and steps must be
    // copied by hand, since the style computes the handle's place and length from them.
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarSlider, bar);
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarGroove, bar);
    QVERIFY(handle.height() < groove.height());
    const QImage drawn = bar->grab().toImage();
    const int x = handle.center().x();
    // Halfway between the two lower edges: with the handle ending at 100 and the groove at 200
    // this is 150, below the handle while the bar stands at its top.
    const int belowHandle = (handle.bottom() + groove.bottom()) / 2;
    QVERIFY(colourDistance(drawn.pixel(x, handle.center().y()), drawn.pixel(x, belowHandle)) > 12);
    Form10->setGeometry(designed);
    Form10->close();
}

namespace {

// Undoes the sRGB curve for each channel and weights the results by how bright the eye sees them.
// The weights add up to 1, so black gives 0 and white gives 1.
double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

// The order of the colours does not matter. Equal colours give 1, and black against white gives
// 1.05 / 0.05 = 21.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

void TestSkin::closeButtonShowsAWhiteCrossOnRed()
{
    TCaptionButton *close = Form1->captionBar()->closeButton();
    // Where the cross's strokes meet, and the face beside it.
    const QPoint cross(close->width() / 2, close->height() / 2);
    const QPoint face(3, close->height() / 2);
    // Setting the attribute by hand makes the style draw the hover state without moving the real
    // pointer.
    close->setAttribute(Qt::WA_UnderMouse, true);
    // The button belongs to the shared Form1 and a failing check returns early, so the guard
    // resets both states on every way out.
    const auto unhover = qScopeGuard([close] {
        close->setDown(false);
        close->setAttribute(Qt::WA_UnderMouse, false);
    });
    for (const bool pressed : {false, true}) {
        // setDown changes only the drawn state and emits no click, so the window stays open.
        close->setDown(pressed);
        const QImage drawn = close->grab().toImage();
        const QRgb crossColour = drawn.pixel(cross);
        const QRgb faceColour = drawn.pixel(face);
        const QString seen = QStringLiteral("%1: cross %2 on %3")
                                 .arg(pressed ? "pressed" : "hovered")
                                 .arg(crossColour, 0, 16)
                                 .arg(faceColour, 0, 16);
        QVERIFY2(contrast(crossColour, faceColour) >= 4.5, qPrintable(seen));
        QVERIFY2(qGray(crossColour) > 230, qPrintable(seen));
        // Red must be more than twice green: 192 against 64 passes, while white, at 255 against
        // 255, fails.
        QVERIFY2(qRed(faceColour) > 2 * qGreen(faceColour), qPrintable(seen));
    }
}

void TestSkin::focusRingStaysAboveNeighbours()
{
    // Two buttons overlapping by a pixel, as on the main window; the one
    // made first is drawn first.
    TForm host;
    host.resize(300, 140);
    auto *upper = new TsBitBtn(&host);
    upper->setText(QStringLiteral("Форум"));
    upper->setGeometry(20, 40, 140, 25);
    auto *lower = new TsBitBtn(&host);
    lower->setText(QStringLiteral("Фото"));
    // The upper button covers rows 40 to 64 and this one rows 64 to 88, so they share row 64.
    // Being created later, it is stacked on top there.
    lower->setGeometry(20, 64, 140, 25);
    host.Show();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    upper->setFocus();
    QTRY_VERIFY(upper->hasFocus());
    // The whole host is grabbed because a grab of one button would not show its neighbour over it.
    const QImage drawn = host.grab().toImage();
    const int x = 90;
    // The ring is as deep at the bottom, where the neighbour overlaps it, as
    // at the top: two pixels of the focus colour.
    const QRgb ring = drawn.pixel(x, 40);
    QVERIFY(colourDistance(ring, drawn.pixel(x, 41)) <= 12);
    QVERIFY(colourDistance(ring, drawn.pixel(x, 63)) <= 12);
    // Row 64 is the one that matters: drawn in plain stacking order, it would show the lower
    // button's outline instead of the ring.
    QVERIFY2(colourDistance(ring, drawn.pixel(x, 64)) <= 12,
             qPrintable(QString::number(drawn.pixel(x, 64), 16)));
    // Once the focus has gone, the neighbour's own outline is back.
    upper->clearFocus();
    QTRY_VERIFY(colourDistance(ring, host.grab().toImage().pixel(x, 64)) > 60);
}

void TestSkin::switchingTheSkinOffTakesItsSectionsBack()
{
    // A window and a plain button, which the style gives their sections, a
    // menu of the toolkit's, and a skinned button, which names its own.
    QWidget window;
    window.resize(200, 100);
    auto *plain = new QPushButton(QStringLiteral("Выделить"), &window);
    plain->setGeometry(10, 10, 140, 25);
    auto *skinned = new TsBitBtn(&window);
    QMenu menu;
    menu.addAction(QStringLiteral("Открыть"));
    // The order here must match the section names below, as the two lists are compared position by
    // position.
    const QList<QWidget *> given{&window, plain, &menu};
    const QStringList sections{QStringLiteral("FORM"), QStringLiteral("BUTTON"),
                               QStringLiteral("MENU")};
    const auto sectionsNow = [&] {
        QStringList now;
        for (QWidget *widget : given) {
            // Polishing on every call lets whichever style is current assign its sections before
            // they are read.
            widget->ensurePolished();
            now << sectionOf(widget);
        }
        return now;
    };
    QCOMPARE(sectionsNow(), sections);
    // Hover tracking is checked along with the section, as a push button needs it to be repainted
    // when the pointer enters.
    QVERIFY(plain->testAttribute(Qt::WA_Hover));
    const QImage skinnedLook = plain->grab().toImage();

    Form1->sSkinManager1->setActive(false);
    QVERIFY(!qobject_cast<TsSkinStyle *>(QApplication::style()));
    QCOMPARE(sectionsNow(), QStringList(3, QString()));
    // This section was set by the button itself and not by the style, so switching the style off
    // must leave it alone.
    QCOMPARE(sectionOf(skinned), QStringLiteral("BUTTON"));
    QVERIFY(plain->grab().toImage() != skinnedLook);

    Form1->sSkinManager1->setActive(true);
    QVERIFY(qobject_cast<TsSkinStyle *>(QApplication::style()));
    QCOMPARE(sectionsNow(), sections);
    // An identical picture shows that the way back is complete, beyond the section names being the
    // same again.
    QCOMPARE(plain->grab().toImage(), skinnedLook);
}

QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
