// The floor the launcher is measured against: a plain window of the main
// window's outer size with 38 plain push buttons, optionally in the
// launcher's skin (built with BARE_SKINNED). With --stay (the last argument)
// it goes on running after the first frame, as the launcher does; with
// --open-window it then opens a second, plain window with a label, of the
// product overview's size, made hidden at start as the launcher's windows
// are, and times its first frame. --open-text-window FORM.ui opens instead a
// plain window holding the labels of that form description, their texts,
// places and pixel heights, as plain labels in the application's font: what
// showing that much text costs any Qt window. Built skinned, --captions FILE
// gives the buttons the places and captions FILE lists (the main window's,
// written by the bench script), in the launcher's design font: what the same
// texts cost.
#include "FirstFrame.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <QXmlStreamReader>

#include <cstring>
#include <memory>

#ifdef BARE_SKINNED
#include "forms/DesignFont.h"
#include "skin/TsSkinManager.h"
#endif

namespace {

struct DescribedLabel
{
    QPoint place;
    QString text;
    int pixelHeight = 0;
};

struct DescribedButton
{
    QRect geometry;
    QString text;
};

// The labels a form description holds, with the places the description
// gives them; a label's "fontHeight" is its font's height in pixels.
QList<DescribedLabel> describedLabels(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QList<DescribedLabel> labels;
    QXmlStreamReader xml(&file);
    QString property;
    int depth = 0;
    int labelDepth = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const QStringView name = xml.name();
            if (name == QLatin1String("widget") &&
                xml.attributes().value(QLatin1String("class")) == QLatin1String("TLabel")) {
                labels.append(DescribedLabel());
                labelDepth = depth;
            } else if (labelDepth >= 0 && name == QLatin1String("property") &&
                       depth == labelDepth + 1) {
                property = xml.attributes().value(QLatin1String("name")).toString();
            } else if (labelDepth >= 0) {
                DescribedLabel &label = labels.last();
                if (property == QLatin1String("geometry") && name == QLatin1String("x"))
                    label.place.setX(xml.readElementText().toInt());
                else if (property == QLatin1String("geometry") && name == QLatin1String("y"))
                    label.place.setY(xml.readElementText().toInt());
                else if (property == QLatin1String("text") && name == QLatin1String("string"))
                    label.text = xml.readElementText();
                else if (property == QLatin1String("fontHeight") && name == QLatin1String("number"))
                    label.pixelHeight = qAbs(xml.readElementText().toInt());
                else
                    continue;
                --depth; // readElementText() consumed the end element
            }
        } else if (xml.isEndElement()) {
            if (depth == labelDepth)
                labelDepth = -1;
            else if (labelDepth >= 0 && depth == labelDepth + 1)
                property.clear();
            --depth;
        }
    }
    if (xml.hasError() || labels.isEmpty())
        qFatal("no labels read from %s", qPrintable(path));
    return labels;
}

#ifdef BARE_SKINNED
// Buttons from a file of lines "x<TAB>y<TAB>width<TAB>height<TAB>caption",
// as the bench script writes them from a form description: read at a cost
// far below parsing the description here.
QList<DescribedButton> listedButtons(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QList<DescribedButton> buttons;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 5)
            continue;
        buttons.append(
            {QRect(fields[0].toInt(), fields[1].toInt(), fields[2].toInt(), fields[3].toInt()),
             QString::fromUtf8(fields[4])});
    }
    if (buttons.isEmpty())
        qFatal("no buttons read from %s", qPrintable(path));
    return buttons;
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    const bool openWindow = argc > 1 && std::strcmp(argv[1], "--open-window") == 0;
    const bool openTextWindow = argc > 2 && std::strcmp(argv[1], "--open-text-window") == 0;
    const bool stay = argc > 1 && std::strcmp(argv[argc - 1], "--stay") == 0;
    const bool captions = argc > 2 && std::strcmp(argv[1], "--captions") == 0;
    QApplication application(argc, argv);
#ifdef BARE_SKINNED
    TsSkinManager manager;
    TsInternalSkin skin;
    skin.name = QStringLiteral("Beijing Ext (internal)");
    skin.folder = QStringLiteral(":/skins/beijing-ext");
    manager.setInternalSkins({skin});
    manager.setSkinName(skin.name);
    TsThirdPartyLists thirdParty;
    thirdParty.ThirdButtons = QStringList{QStringLiteral("QPushButton")};
    manager.setThirdParty(thirdParty);
    manager.setActive(true);
#endif
    QWidget window;
    window.setWindowTitle(QStringLiteral("CMS Tovix"));
    window.resize(585, 497);
    QList<DescribedButton> buttons;
    for (int i = 0; i < 38; ++i)
        buttons.append({QRect(4 + 144 * (i / 12), 30 + 24 * (i % 12), 140, 25),
                        QStringLiteral("Кнопка %1").arg(i + 1)});
#ifdef BARE_SKINNED
    if (captions) {
        DesignFont::installSubstitutes();
        QApplication::setFont(DesignFont::font());
        buttons = listedButtons(QString::fromLocal8Bit(argv[2]));
    }
#else
    if (captions)
        qFatal("--captions needs the skinned build");
#endif
    for (const DescribedButton &described : std::as_const(buttons)) {
        auto *button = new QPushButton(described.text, &window);
        button->setProperty("skinSection", QStringLiteral("BUTTON"));
        button->setGeometry(described.geometry);
    }
    // Only where it is opened, so that the start alone stays the floor.
    std::unique_ptr<QWidget> other;
    if (openWindow || openTextWindow) {
        other = std::make_unique<QWidget>();
        other->setWindowTitle(QStringLiteral("Окно"));
        other->resize(806, 830);
        if (openTextWindow) {
            for (const DescribedLabel &described :
                 describedLabels(QString::fromLocal8Bit(argv[2]))) {
                auto *label = new QLabel(described.text, other.get());
                if (described.pixelHeight > 0) {
                    QFont font = label->font();
                    font.setPixelSize(described.pixelHeight);
                    label->setFont(font);
                }
                label->move(described.place);
            }
        } else {
            auto *label = new QLabel(QStringLiteral("Надпись в простом окне"), other.get());
            label->move(16, 16);
        }
        reportFirstFrameThenOpen(&window, other.get(), [&other] { other->show(); });
    } else if (stay) {
        reportFirstFrameAndStay(&window);
    } else {
        reportFirstFrame(&window);
    }
    window.show();
    return QApplication::exec();
}
