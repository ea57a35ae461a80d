#include "launcher/Unit1.h"

#include "forms/ShowMessage.h"
#include "info/Unit10.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "launcher/DonationNotices.h"
#include "launcher/LinkControls.h"
#include "launcher/LinkTable.h"
#include "launcher/OpenLink.h"
#include "launcher/TypeToFind.h"
#include "ui_Unit1.h"

#include <QKeyEvent>

TForm1 *Form1 = nullptr;

namespace {

constexpr char skinName[] = "Beijing Ext (internal)";

void setUpSkinManager(TsSkinManager *manager)
{
    const QString name = QString::fromUtf8(skinName);
    TsInternalSkin skin;
    skin.name = name;
    skin.folder = QStringLiteral(":/skins/beijing-ext");
    skin.shadow1Color = Qt::black;
    skin.shadowOffset = 0;
    skin.shadowTransparency = 0;
    manager->setInternalSkins({skin});
    manager->setSkinName(name);
    manager->setSkinningRules(TsSkinManager::srStdForms | TsSkinManager::srStdDialogs |
                              TsSkinManager::srThirdParty);
    // The plain push button of this platform is drawn as a skinned button;
    // no other foreign kind is skinned.
    TsThirdPartyLists thirdParty;
    thirdParty.ThirdButtons = QStringList{QStringLiteral("QPushButton")};
    manager->setThirdParty(thirdParty);
    manager->setActive(true);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : DesignedForm(parent), sSkinManager1(new TsSkinManager(this)),
      typeToFind_(new TypeToFind(this))
{
    // The skin comes first, so that every window is drawn in it from its
    // first appearance on.
    setUpSkinManager(sSkinManager1);
    // Shown at start, and its links and type-to-find work on its controls.
    setUpControls("Form1");
    buildControls();
    new LinkControls(this);
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy) && LinkControls::copyAddress(focusWidget())) {
        event->accept();
        return;
    }
    if (typeToFind_->handleKey(event)) {
        event->accept();
        return;
    }
    TForm::keyPressEvent(event);
}

void TForm1::openLinkOf(const char *control)
{
    OpenLink(QString::fromStdString(LinkTable::addressOf(control)));
}

void TForm1::sBitBtn37Click()
{
    Form2->Show();
}

void TForm1::sBitBtn16Click()
{
    Form3->Show();
}

void TForm1::sBitBtn17Click()
{
    Form10->Show();
}

void TForm1::Image2Click()
{
    ShowMessage(DonationNotices::developersNotice());
}

void TForm1::Image3Click()
{
    ShowMessage(DonationNotices::authorNotice());
}
