#include "app/TApplication.h"

#include "app/TForm.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QStyleFactory>

namespace {

constexpr char applicationTitle[] = "CMS Tovix";
constexpr char designFamily[] = "MS Sans Serif";

// Families whose metrics are close enough to the design family that every
// caption still fits its control.
const QStringList &designFamilySubstitutes()
{
    static const QStringList substitutes{QStringLiteral("Microsoft Sans Serif"),
                                         QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                         QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
    return substitutes;
}

} // namespace

TForm *TApplication::mainForm_ = nullptr;

void TApplication::Initialize()
{
    QApplication::setApplicationName(QStringLiteral("cms-tovix"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(applicationTitle));
    QApplication::setApplicationVersion(QStringLiteral("0.0.0.1"));
    QApplication::setDesktopFileName(QStringLiteral("ru.tovix_cms.Launcher"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app-icon.svg")));

    // One look on every desktop, whatever style the platform would pick.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);

    const QString family = QString::fromLatin1(designFamily);
    if (!QFontDatabase::hasFamily(family))
        QFont::insertSubstitutions(family, designFamilySubstitutes());
    QApplication::setFont(DesignFont());

    // The main form alone decides when the program ends (see TForm).
    QApplication::setQuitOnLastWindowClosed(false);
}

QString TApplication::Title()
{
    return QString::fromUtf8(applicationTitle);
}

QFont TApplication::DesignFont(int pixelHeight)
{
    QFont font(QString::fromLatin1(designFamily));
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

TForm *TApplication::MainForm()
{
    return mainForm_;
}

void TApplication::SetMainForm(TForm *form)
{
    mainForm_ = form;
}

int TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    return QApplication::exec();
}
