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
    else
        remove();
}

void TsSkinManager::apply()
{
    const TsInternalSkin *chosen = nullptr;
    for (const TsInternalSkin &skin : std::as_const(internalSkins_)) {
        if (skin.name == skinName_)
            chosen = &skin;
    }
    SkinData skin = chosen ? SkinData::load(chosen->folder) : SkinData();
    if (chosen) {
        skin.shadowColor = chosen->shadow1Color;
        skin.shadowOffset = chosen->shadowOffset;
        skin.shadowTransparency = chosen->shadowTransparency;
    }
    if (!skin.isValid()) {
        qWarning("Skin \"%s\" is not among the program's internal skins; "
                 "the windows keep the plain look.",
                 qUtf8Printable(skinName_));
        return;
    }

    auto *style = new TsSkinStyle(skin);
    style->setSkinForms(skinningRules_ & srStdForms);
    style->setSkinDialogs(skinningRules_ & srStdDialogs);
    if (skinningRules_ & srThirdParty)
        addForeignKinds(style, thirdParty_.ThirdButtons, SkinSections::button);

    // Once, before the windows are shown: widgets are polished by the style
    // when they first appear, so nothing built so far is drawn twice.
    QApplication::setStyle(style);
    // Tool tips keep a palette of their own, taken before the skin came.
    QToolTip::setPalette(QApplication::palette());
}

void TsSkinManager::remove()
{
    // Nothing to take back when the skin could not be loaded.
    if (!qobject_cast<TsSkinStyle *>(QApplication::style()))
        return;
    // The skin's style takes back what it gave each widget as it goes.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QToolTip::setPalette(QApplication::palette());
}
