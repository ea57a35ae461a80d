#include "skin/TsSkinManager.h"

#include "skin/SkinSections.h"
#include "skin/TsSkinStyle.h"

#include <QApplication>
#include <QToolTip>

#include <utility>

namespace {

void addForeignKinds(TsSkinStyle *style, const QStringList &classes, const QString &section)
{
    for (const QString &name : classes) {
        const QString className = name.trimmed();
        if (!className.isEmpty())
            style->addForeignKind(className, section);
    }
}

} // namespace

TsSkinManager::TsSkinManager(QObject *parent) : QObject(parent) {}

TsSkinManager::~TsSkinManager() = default;

void TsSkinManager::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    if (active_)
        apply();
}

void TsSkinManager::apply()
{
    const TsInternalSkin *chosen = nullptr;
    for (const TsInternalSkin &skin : std::as_const(internalSkins_)) {
        if (skin.name == skinName_)
            chosen = &skin;
    }
    const SkinData skin = chosen ? SkinData::load(chosen->folder) : SkinData();
    if (!skin.isValid()) {
        qWarning("Skin \"%s\" is not among the program's internal skins; "
                 "the windows keep the plain look.",
                 qUtf8Printable(skinName_));
        return;
    }

    auto *style = new TsSkinStyle(skin);
    style->setSkinForms(skinningRules_ & srStdForms);
    style->setSkinDialogs(skinningRules_ & srStdDialogs);
    // Foreign kinds are drawn with the section of their own kind.
    if (skinningRules_ & srThirdParty) {
        const QString button = QString::fromLatin1(SkinSections::button);
        const QString edit = QString::fromLatin1(SkinSections::edit);
        addForeignKinds(style, thirdParty_.ThirdEdits, edit);
        addForeignKinds(style, thirdParty_.ThirdButtons, button);
        addForeignKinds(style, thirdParty_.ThirdBitBtns, button);
        addForeignKinds(style, thirdParty_.ThirdListViews, edit);
        addForeignKinds(style, thirdParty_.ThirdGrids, edit);
        addForeignKinds(style, thirdParty_.ThirdTreeViews, edit);
        addForeignKinds(style, thirdParty_.ThirdScrollBars,
                        QString::fromLatin1(SkinSections::scrollBar));
    }

    // Once, before the windows are shown: widgets are polished by the style
    // when they first appear, so nothing built so far is drawn twice.
    QApplication::setStyle(style);
    // Tool tips keep a palette of their own, taken before the skin came.
    QToolTip::setPalette(QApplication::palette());
}
