/*
 * Holds the .ui form descriptions in the source tree against two references: the text Qt's own XML
 * writer makes of them, and the live windows of the program. The helpers in the unnamed namespace
 * find and parse the files, know Designer's element order, and compare a stored value with one
 * read through the meta-object system. addFormRows pairs a path with the window whose class the
 * file names, and the data-driven tests take their rows from it. Nested elements are walked with a
 * pending queue instead of recursion. Controls exist only once a window is polished or shown, so
 * the tests that look them up do that first.
 */
#include "AllForms.h"
#include "LauncherTestCase.h"

#include "forms/TForm.h"
#include "forms/TLabel.h"

#include <QtTest>

#include <QDir>
#include <QDomDocument>
#include <QLabel>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Where the windows' descriptions live.
const QStringList &sourceFolders()
{
    // Relative to TOVIX_SOURCE_DIR. A description kept in another folder is not found, and
    // everyWindowHasOneDescription then reports its window as undescribed.
    static const QStringList folders{QStringLiteral("app"), QStringLiteral("forms"),
                                     QStringLiteral("skin"), QStringLiteral("info"),
                                     QStringLiteral("launcher")};
    return folders;
}

// Paths stay relative to the source directory: Unit2.ui in info is listed as "info/Unit2.ui". The
// same string names the data row and goes to readFile, which puts the directory back in front.
QStringList uiFiles()
{
    QStringList files;
    for (const QString &folder : sourceFolders()) {
        // TOVIX_SOURCE_DIR has to expand to a string literal, since it is joined with "/" by
        // literal concatenation. Only the folder itself is searched, not its subfolders.
        const QDir dir(QStringLiteral(TOVIX_SOURCE_DIR "/") + folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.ui")}, QDir::Files))
            files << folder + QLatin1Char('/') + name;
    }
    return files;
}

// A file that cannot be opened reads like an empty one; writtenAsDesignerWritesThem rejects both.
// It is opened without QIODevice::Text, so carriage returns survive and count in the byte
// comparison.
QByteArray readFile(const QString &path)
{
    QFile file(QStringLiteral(TOVIX_SOURCE_DIR "/") + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QDom nodes are reference counted, so an element taken from the returned temporary stays usable.
// The callers that chain documentElement() onto the call rely on this.
QDomDocument parse(const QString &path)
{
    QDomDocument document;
    document.setContent(readFile(path));
    return document;
}

// Without a tag, child elements of any name are returned. Only direct children count, so asking a
// widget for its "property" elements does not bring in those of the widgets nested in it.
QList<QDomElement> childElements(const QDomElement &parent, const QString &tag = QString())
{
    QList<QDomElement> children;
    for (QDomElement e = parent.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag))
        children << e;
    return children;
}

// The file as Designer writes it: its own XML writer, one element per line,
// indented by one blank per level.
QByteArray asDesignerWrites(const QByteArray &text)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        reader.readNext();
        // The blanks between elements are the old indentation; copied along, they would mix with
        // the writer's own. A text value made of blanks alone is dropped too, so a file holding
        // one differs from its rewriting.
        if (reader.isCharacters() && reader.isWhitespace())
            continue;
        // The declaration is written afresh with version 1.0 and UTF-8, whatever the file had. A
        // file with another declaration, or with none, therefore fails the comparison.
        if (reader.isStartDocument())
            writer.writeStartDocument();
        else if (!reader.hasError())
            writer.writeCurrentToken(reader);
    }
    // atEnd() also turns true on a parse error, so the error is looked at after the loop. The
    // half-copied text is given up, and the caller takes the empty result as malformed XML.
    return reader.hasError() ? QByteArray() : out;
}

// The order in which Designer writes the elements it knows.
const QStringList &designerOrder(const QString &parent)
{
    // Only relative order matters: listed elements may be absent or repeated. Under "widget",
    // "property" has index 1 and "widget" index 7, so properties must come before nested widgets.
    static const QHash<QString, QStringList> orders{
        {QStringLiteral("ui"),
         {"author", "comment", "exportmacro", "class", "widget", "layoutdefault", "layoutfunction",
          "pixmapfunction", "customwidgets", "tabstops", "includes", "resources", "connections",
          "designerdata", "slots", "buttongroups"}},
        {QStringLiteral("widget"),
         {"class", "property", "attribute", "row", "column", "item", "layout", "widget", "action",
          "actiongroup", "addaction", "zorder"}},
        {QStringLiteral("customwidget"),
         {"class", "extends", "header", "sizehint", "addpagemethod", "container", "pixmap", "slots",
          "propertyspecifications"}},
        {QStringLiteral("connection"), {"sender", "signal", "receiver", "slot", "hints"}},
    };
    // Static because the function returns a reference, which would dangle with a local list. The
    // caller takes an empty list to mean that the order under this parent is not checked.
    static const QStringList none;
    const auto it = orders.constFind(parent);
    return it == orders.constEnd() ? none : *it;
}

// The classes the windows' controls are drawn as in Designer, which knows
// only their properties and keeps any other as a property of its own.
const QMetaObject *designerClass(const QString &name)
{
    static const QHash<QString, const QMetaObject *> classes{
        {QStringLiteral("QWidget"), &QWidget::staticMetaObject},
        {QStringLiteral("QLabel"), &QLabel::staticMetaObject},
        {QStringLiteral("QPushButton"), &QPushButton::staticMetaObject},
        {QStringLiteral("QPlainTextEdit"), &QPlainTextEdit::staticMetaObject},
    };
    // An unlisted name gives a null pointer, which the caller must check before asking for
    // properties.
    return classes.value(name);
}

// An absent <x> or <y> has empty text, which toInt() turns into 0. The size read by sizeOf behaves
// the same way.
QPoint pointOf(const QDomElement &e)
{
    return {e.firstChildElement("x").text().toInt(), e.firstChildElement("y").text().toInt()};
}

QSize sizeOf(const QDomElement &e)
{
    return {e.firstChildElement("width").text().toInt(),
            e.firstChildElement("height").text().toInt()};
}

// A <rect> holds x, y, width and height side by side, so the same element serves both readers.
QRect rectOf(const QDomElement &e)
{
    return {pointOf(e), sizeOf(e)};
}

// How the value stored for `property` differs from `value`, the property's
// value in the running program; empty when they agree.
QString mismatch(const QMetaProperty &property, const QDomElement &stored, const QVariant &value)
{
    // The tag of the stored element chooses the conversion applied to both sides. The enumeration
    // branch has to come first: such a property may be stored as a <string>, and the plain string
    // branch would set its key name against the variant's text.
    const QString kind = stored.tagName();
    const QString text = stored.text();
    bool same = false;
    if (property.isEnumType() && (kind == "string" || kind == "set" || kind == "enum")) {
        bool known = false;
        // A flag property may join several keys with "|": "Qt::AlignLeft|Qt::AlignTop" becomes 1 +
        // 32 = 33. A plain enumeration takes a single key. `known` tells a failed lookup from a
        // real value.
        const int wanted = property.isFlagType()
                               ? property.enumerator().keysToValue(text.toLatin1(), &known)
                               : property.enumerator().keyToValue(text.toLatin1(), &known);
        if (!known)
            return QStringLiteral("\"%1\" names no value of %2").arg(text, property.typeName());
        same = value.toInt() == wanted;
    } else if (kind == "string") {
        same = value.toString() == text;
    } else if (kind == "number") {
        same = value.toInt() == text.toInt();
    } else if (kind == "bool") {
        same = value.toBool() == (text == QLatin1String("true"));
    } else if (kind == "rect") {
        same = value.toRect() == rectOf(stored);
    } else if (kind == "point") {
        same = value.toPoint() == pointOf(stored);
    } else if (kind == "size") {
        same = value.toSize() == sizeOf(stored);
    } else if (kind == "color") {
        // Only the three colour channels are read, so the wanted colour is opaque. A translucent
        // colour in the program would not equal it.
        const QColor wanted(stored.firstChildElement("red").text().toInt(),
                            stored.firstChildElement("green").text().toInt(),
                            stored.firstChildElement("blue").text().toInt());
        same = value.value<QColor>() == wanted;
    } else if (kind == "cursorShape") {
        const QMetaEnum shapes = QMetaEnum::fromType<Qt::CursorShape>();
        // An unknown shape name gives -1, which is no cursor shape, so it ends as a mismatch.
        same = value.value<QCursor>().shape() == shapes.keyToValue(text.toLatin1());
    } else if (kind == "font") {
        // Only the fields present in the description are compared, and all of them have to agree.
        // Family and size, for instance, are not looked at while the file leaves them out; a file
        // that stores them gets the message below.
        const QFont font = value.value<QFont>();
        same = true;
        for (const QDomElement &field : childElements(stored)) {
            const bool on = field.text() == QLatin1String("true");
            if (field.tagName() == "underline")
                same = same && font.underline() == on;
            else if (field.tagName() == "bold")
                same = same && font.bold() == on;
            else if (field.tagName() == "italic")
                same = same && font.italic() == on;
            else
                return QStringLiteral("font field <%1> is not compared").arg(field.tagName());
        }
    } else {
        // An unhandled kind is an error, not a silent pass, so a new sort of property needs its
        // own branch here before it can be used in a description.
        return QStringLiteral("values of kind <%1> are not compared").arg(kind);
    }
    return same ? QString()
                : QStringLiteral("stored %1, the program has %2")
                      .arg(text.simplified(), QDebug::toString(value));
}

// The cast gives null for other classes, so this is false for them as well as for labels of fixed
// size.
bool isAutoSizedLabel(const QObject *control)
{
    const auto *label = qobject_cast<const TLabel *>(control);
    return label && label->autoSize();
}

// The widget named by a <widget> element of `form`'s description.
QWidget *controlOf(TForm *form, const QDomElement &widget, bool topLevel)
{
    // The root element is named after the class, such as TForm2, while the window object is called
    // Form2, and findChild never returns the object it is called on. The root therefore maps
    // straight to the form. Other names are searched at any depth.
    return topLevel ? form : form->findChild<QWidget *>(widget.attribute("name"));
}

} // namespace

// The windows' form descriptions: kept as Qt Designer writes them, so that
// Designer can edit them without rewriting them, and what they say is what
// the running windows have, as uic builds them.
class TestUiFiles : public LauncherTestCase
{
    Q_OBJECT

private slots:
    void everyWindowHasOneDescription();
    // Qt Test calls a slot ending in _data before the test of the same name, then runs that test
    // once for each row it added.
    void writtenAsDesignerWritesThem_data();
    void writtenAsDesignerWritesThem();
    void everyPropertyReachesTheWindow_data();
    void everyPropertyReachesTheWindow();
    void labelsStoreTheirFittedSize_data();
    void labelsStoreTheirFittedSize();

private:
    // Outside the slots section, so Qt Test does not run it as a test of its own.
    static void addFormRows();
};

void TestUiFiles::everyWindowHasOneDescription()
{
    QStringList described;
    for (const QString &path : uiFiles()) {
        const QDomElement ui = parse(path).documentElement();
        const QString className = ui.firstChildElement("class").text();
        // "TForm10" without its first five characters leaves "10", so the file has to be called
        // Unit10.ui.
        const QString number = className.mid(QStringLiteral("TForm").size());
        // UnitN.ui describes TFormN, whose window is FormN.
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Unit%1.ui").arg(number));
        QCOMPARE(ui.firstChildElement("widget").attribute("name"), className);
        described << className;
    }
    QStringList windows;
    for (TForm *form : allForms()) {
        windows << QString::fromLatin1(form->metaObject()->className());
        // The object name is the class name without its leading T, such as Form2 for TForm2.
        QCOMPARE(form->objectName(), windows.last().mid(1));
    }
    // Sorting makes folder order and window order irrelevant. A window described twice, or not at
    // all, still shows up as a difference between the lists.
    described.sort();
    windows.sort();
    QCOMPARE(described, windows);
}

void TestUiFiles::addFormRows()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<TForm *>("form");
    // The class name is the only link between a file and its window, so the windows are indexed by
    // it.
    QHash<QString, TForm *> formsByClass;
    for (TForm *form : allForms())
        formsByClass.insert(QString::fromLatin1(form->metaObject()->className()), form);
    for (const QString &path : uiFiles()) {
        const QString className = parse(path).documentElement().firstChildElement("class").text();
        // A description whose class has no window gets a null form. The tests that use the form
        // check for this before touching it; the one about Designer's writing needs only the path.
        QTest::newRow(qPrintable(path)) << path << formsByClass.value(className);
    }
}

void TestUiFiles::writtenAsDesignerWritesThem_data()
{
    addFormRows();
}

void TestUiFiles::writtenAsDesignerWritesThem()
{
    QFETCH(QString, path);

    const QByteArray text = readFile(path);
    QVERIFY(!text.isEmpty());
    const QByteArray rewritten = asDesignerWrites(text);
    QVERIFY2(!rewritten.isEmpty(), "not well-formed XML");
    // The comparison is byte for byte, so line ends and the newline at the end of the file count
    // as well.
    if (text != rewritten) {
        const QList<QByteArray> a = text.split('\n');
        const QList<QByteArray> b = rewritten.split('\n');
        // Finds the first differing line for the message. If one text is the beginning of the
        // other, the loop stops at the shorter one's end, and value() supplies an empty line for
        // that side.
        int line = 0;
        while (line < a.size() && line < b.size() && a.at(line) == b.at(line))
            ++line;
        QFAIL(qPrintable(
            QStringLiteral("line %1 is \"%2\"; Designer writes \"%3\"")
                .arg(line + 1)
                .arg(QString::fromUtf8(a.value(line)), QString::fromUtf8(b.value(line)))));
    }

    // Elements in Designer's order, and properties Designer keeps: one its
    // class does not have is marked as the control's own (stdset="0") and
    // holds a kind of value Designer can keep for such a property.
    const QDomDocument document = parse(path);
    QList<QDomElement> pending{document.documentElement()};
    QHash<QString, QString> extends;
    for (const QDomElement &custom : childElements(
             document.documentElement().firstChildElement("customwidgets"), "customwidget"))
        extends.insert(custom.firstChildElement("class").text(),
                       custom.firstChildElement("extends").text());
    while (!pending.isEmpty()) {
        const QDomElement parent = pending.takeFirst();
        const QStringList &order = designerOrder(parent.tagName());
        // Index of the previous sibling's tag in the order list. In a widget, property, property,
        // widget gives 1, 1, 7 and passes; a property after a nested widget gives 1 after 7 and
        // fails.
        int last = -1;
        for (const QDomElement &child : childElements(parent)) {
            // Queued before the order is looked up, so that elements under a parent without a
            // listed order, such as <customwidgets>, are still visited.
            pending << child;
            const int at = order.indexOf(child.tagName());
            if (order.isEmpty())
                continue;
            QVERIFY2(at >= 0, qPrintable(child.tagName() + " in " + parent.tagName()));
            QVERIFY2(at >= last,
                     qPrintable(child.tagName() + " after its followers in " + parent.tagName()));
            last = at;
        }
        if (parent.tagName() != QLatin1String("widget"))
            continue;
        const QString className = parent.attribute("class");
        // One step of "extends" is followed, and a class without an entry stands for itself. A
        // custom control therefore has to extend directly one of the classes designerClass lists.
        const QMetaObject *shown = designerClass(extends.value(className, className));
        QVERIFY2(shown, qPrintable(className + " is drawn as a class this test does not know"));
        for (const QDomElement &property : childElements(parent, "property")) {
            const QString where = parent.attribute("name") + "." + property.attribute("name");
            const bool known = shown->indexOfProperty(qPrintable(property.attribute("name"))) >= 0;
            // Checked in both directions: a property of the drawn class must not carry stdset="0",
            // and any other must. An absent attribute reads as an empty string and so counts as
            // not "0".
            QVERIFY2(known == (property.attribute("stdset") != QLatin1String("0")),
                     qPrintable(where + (known ? " is a property of " : " is no property of ") +
                                shown->className() +
                                (known ? ", which Designer writes without stdset"
                                       : "; Designer writes stdset=\"0\" for it")));
            // An enumerated property of the control's own can be stored as a <string> instead,
            // which mismatch still compares by its key.
            const QString kind = property.firstChildElement().tagName();
            QVERIFY2(known || (kind != QLatin1String("set") && kind != QLatin1String("enum")),
                     qPrintable(where + ": Designer drops a " + kind + " it does not know"));
        }
    }
}

void TestUiFiles::everyPropertyReachesTheWindow_data()
{
    addFormRows();
}

void TestUiFiles::everyPropertyReachesTheWindow()
{
    QFETCH(QString, path);
    QFETCH(TForm *, form);
    QVERIFY(form);
    // Its controls, as its first showing builds them.
    form->ensurePolished();

    // The flag marks the root element, for which controlOf returns the form itself and only the
    // size of the geometry is taken from the window.
    QList<QPair<QDomElement, bool>> pending{
        {parse(path).documentElement().firstChildElement("widget"), true}};
    int checked = 0;
    while (!pending.isEmpty()) {
        const auto [widget, topLevel] = pending.takeFirst();
        for (const QDomElement &child : childElements(widget, "widget"))
            pending.append({child, false});
        QWidget *control = controlOf(form, widget, topLevel);
        const QString name = widget.attribute("name");
        QVERIFY2(control, qPrintable(name));
        if (!topLevel)
            QCOMPARE(QString::fromLatin1(control->metaObject()->className()),
                     widget.attribute("class"));
        for (const QDomElement &property : childElements(widget, "property")) {
            const QString where = name + "." + property.attribute("name");
            const int index =
                control->metaObject()->indexOfProperty(qPrintable(property.attribute("name")));
            // Set by name, a property the class does not declare would only
            // be attached to the control and change nothing.
            QVERIFY2(index >= 0, qPrintable(where + " is no property of the control"));
            const QMetaProperty meta = control->metaObject()->property(index);
            const QDomElement stored = property.firstChildElement();
            QVariant value = meta.read(control);
            // With the live position replaced by 0,0, the root's stored rectangle must start at
            // 0,0 and have the window's full size. For a label that sizes itself the stored size
            // is put on both sides, which leaves only its position to be compared.
            if (property.attribute("name") == QLatin1String("geometry")) {
                // The window places itself at its designed position, and a
                // label that sizes itself is compared with its fitted size
                // below.
                if (topLevel)
                    value = QRect(QPoint(), control->size());
                else if (isAutoSizedLabel(control))
                    value = QRect(control->pos(), sizeOf(stored));
            }
            const QString difference = mismatch(meta, stored, value);
            QVERIFY2(difference.isEmpty(), qPrintable(where + ": " + difference));
            ++checked;
        }
    }
    // Without this, a description that holds no properties would pass with nothing compared.
    QVERIFY(checked > 0);
}

void TestUiFiles::labelsStoreTheirFittedSize_data()
{
    addFormRows();
}

void TestUiFiles::labelsStoreTheirFittedSize()
{
    QFETCH(QString, path);
    QFETCH(TForm *, form);
    QVERIFY(form);

    // Remembered so that a window already open before this row is left open after it.
    const bool wasVisible = form->isVisible();
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QStringList wrong;
    QList<QDomElement> pending{parse(path).documentElement().firstChildElement("widget")};
    while (!pending.isEmpty()) {
        const QDomElement widget = pending.takeFirst();
        pending << childElements(widget, "widget");
        // The search is by type as well as name, so elements that are not labels give null and are
        // skipped.
        auto *label = form->findChild<TLabel *>(widget.attribute("name"));
        if (!label || !label->autoSize())
            continue;
        QCOMPARE(label->size(), label->textSize());
        // A label without a stored geometry keeps the default size of -1 by -1 and is listed as
        // wrong once its fitted size exceeds one pixel.
        QSize stored;
        for (const QDomElement &property : childElements(widget, "property"))
            if (property.attribute("name") == QLatin1String("geometry"))
                stored = sizeOf(property.firstChildElement("rect"));
        // The running label must match its text exactly, while the stored size may be off by 2
        // pixels each way: 120 stored against 122 fitted passes, against 123 it is listed.
        if (qAbs(stored.width() - label->width()) > 2 ||
            qAbs(stored.height() - label->height()) > 2)
            wrong << QStringLiteral("%1 stored %2x%3, fitted %4x%5")
                         .arg(label->objectName())
                         .arg(stored.width())
                         .arg(stored.height())
                         .arg(label->width())
                         .arg(label->height());
    }
    // Closed before the final check, because a failing QVERIFY2 returns at once and would leave
    // the window open for the following rows.
    if (!wasVisible)
        form->close();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// Supplies main() with a QApplication, which has to exist before any widget does. The .moc include
// belongs after the class, since a Q_OBJECT class declared in a .cpp file needs it there.
QTEST_MAIN(TestUiFiles)
#include "tst_uifiles.moc"
