#include "launcher/Unit1.h"

#include "forms/ShowMessage.h"
#include "info/Unit10.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "launcher/DonationNotices.h"
#include "launcher/LinkCatalogue.h"
#include "launcher/LinkControls.h"
#include "launcher/OpenLink.h"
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

TForm1::TForm1(QWidget *parent) : DesignedForm(parent), sSkinManager1(new TsSkinManager(this))
{
    // The skin comes first, so that every window is drawn in it from its
    // first appearance on.
    setUpSkinManager(sSkinManager1);
    setUpControls("Form1");
    new LinkControls(this);
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy) && LinkControls::copyAddress(focusWidget())) {
        event->accept();
        return;
    }
    if (typeToFind_.handleKey(this, event)) {
        event->accept();
        return;
    }
    TForm::keyPressEvent(event);
}

void TForm1::sBitBtn1Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn1"));
}

void TForm1::sBitBtn2Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn2"));
}

void TForm1::sBitBtn4Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn4"));
}

void TForm1::sBitBtn5Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn5"));
}

void TForm1::sBitBtn6Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn6"));
}

void TForm1::sBitBtn7Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn7"));
}

void TForm1::sBitBtn8Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn8"));
}

void TForm1::sBitBtn9Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn9"));
}

void TForm1::sBitBtn3Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn3"));
}

void TForm1::sBitBtn10Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn10"));
}

void TForm1::sBitBtn11Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn11"));
}

void TForm1::sBitBtn12Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn12"));
}

void TForm1::sBitBtn14Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn14"));
}

void TForm1::sBitBtn15Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn15"));
}

void TForm1::sBitBtn13Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn13"));
}

void TForm1::sBitBtn23Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn23"));
}

void TForm1::sBitBtn24Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn24"));
}

void TForm1::sBitBtn25Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn25"));
}

void TForm1::sBitBtn26Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn26"));
}

void TForm1::sBitBtn27Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn27"));
}

void TForm1::sBitBtn28Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn28"));
}

void TForm1::sBitBtn29Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn29"));
}

void TForm1::sBitBtn30Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn30"));
}

void TForm1::sBitBtn31Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn31"));
}

void TForm1::sBitBtn32Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn32"));
}

void TForm1::sBitBtn33Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn33"));
}

void TForm1::sBitBtn34Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn34"));
}

void TForm1::sBitBtn35Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn35"));
}

void TForm1::sBitBtn36Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn36"));
}

void TForm1::sBitBtn37Click()
{
    Form2->Show();
}

void TForm1::sBitBtn38Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn38"));
}

void TForm1::sBitBtn39Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn39"));
}

void TForm1::sBitBtn40Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn40"));
}

void TForm1::sBitBtn41Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn41"));
}

void TForm1::sBitBtn42Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn42"));
}

void TForm1::sBitBtn16Click()
{
    Form3->Show();
}

void TForm1::sBitBtn17Click()
{
    Form10->Show();
}

void TForm1::sBitBtn18Click()
{
    OpenLink(LinkCatalogue::addressOf(u"sBitBtn18"));
}

void TForm1::Image1Click()
{
    OpenLink(LinkCatalogue::addressOf(u"Image1"));
}

void TForm1::Label3Click()
{
    OpenLink(LinkCatalogue::addressOf(u"Label3"));
}

void TForm1::Label4Click()
{
    OpenLink(LinkCatalogue::addressOf(u"Label4"));
}

void TForm1::Image2Click()
{
    ShowMessage(DonationNotices::developersNotice());
}

void TForm1::Image3Click()
{
    ShowMessage(DonationNotices::authorNotice());
}
