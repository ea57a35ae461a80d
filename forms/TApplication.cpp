#include "forms/TApplication.h"

#include "forms/AccessibleFactory.h"
#include "forms/DesignFont.h"
#include "forms/TForm.h"
#include "skin/SvgPixmapCache.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

namespace {

constexpr char applicationTitle[] = "CMS Tovix";

// The texts Qt draws itself (context menus, standard shortcuts) in Russian,
// like the rest of the program, whatever the user's locale. A build that
// ships Qt beside the program keeps the file in "translations" there; an
// installed Qt keeps it in its own folder.
void installQtTranslations()
{
    const QString file = QStringLiteral("/qtbase_ru.qm");
    for (const QString &folder :
         {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (!QFileInfo::exists(folder + file))
            continue;
        auto *translator = new QTranslator(qApp);
        if (translator->load(folder + file)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
        delete translator;
    }
}

} // namespace

QPointer<TForm> TApplication::mainForm_;

void TApplication::Initialize()
{
    QApplication::setApplicationName(QStringLiteral("cms-tovix"));
    // No display name: the platform would append it to every window's title,
    // and each window's title must be exactly its caption.
    QApplication::setApplicationVersion(QStringLiteral(TOVIX_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TOVIX_APP_ID));
    installQtTranslations();
    // Drawn at 16 in the caption bars; 32 is the picture's own size.
    QApplication::setWindowIcon(
        SvgPixmapCache::icon(QStringLiteral(":/app-icon.svg"), {QSize(16, 16), QSize(32, 32)}));

    // One look on every desktop, whatever style the platform would pick.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);

    AccessibleFactory::install();
    DesignFont::installSubstitutes();
    QApplication::setFont(DesignFont::font());

    // The main form alone decides when the program ends (see SetMainForm).
    QApplication::setQuitOnLastWindowClosed(false);
}

QString TApplication::Title()
{
    return QString::fromUtf8(applicationTitle);
}

TForm *TApplication::MainForm()
{
    return mainForm_;
}

void TApplication::SetMainForm(TForm *form)
{
    if (mainForm_)
        QObject::disconnect(mainForm_, &TForm::closed, qApp, nullptr);
    mainForm_ = form;
    if (form)
        QObject::connect(form, &TForm::closed, qApp, &QCoreApplication::quit);
}

int TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    return QApplication::exec();
}
