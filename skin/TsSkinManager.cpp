#include "skin/TsSkinManager.h"

#include "skin/TsSkinStyle.h"

#include <QApplication>
#include <QToolTip>

#include <utility>

namespace {

const TsSkinManager *applyingManager = nullptr;
const SkinData *currentSkin = nullptr;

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

TsSkinManager::~TsSkinManager()
{
    if (applyingManager == this) {
        applyingManager = nullptr;
        currentSkin = nullptr;
    }
}

const SkinData *TsSkinManager::activeSkin()
{
    return currentSkin;
}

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
    if (chosen)
        skin_ = SkinData::load(chosen->folder);
    if (!chosen || !skin_.isValid()) {
        qWarning("Skin \"%s\" is not among the program's internal skins; "
                 "the windows keep the plain look.",
                 qUtf8Printable(skinName_));
        return;
    }

    auto *style = new TsSkinStyle(skin_);
    style->setSkinForms(skinningRules_ & srStdForms);
    style->setSkinDialogs(skinningRules_ & srStdDialogs);
    if (skinningRules_ & srThirdParty) {
        const QString button = QStringLiteral("BUTTON");
        const QString edit = QStringLiteral("EDIT");
        addForeignKinds(style, thirdParty_.ThirdEdits, edit);
        addForeignKinds(style, thirdParty_.ThirdButtons, button);
        addForeignKinds(style, thirdParty_.ThirdBitBtns, button);
        addForeignKinds(style, thirdParty_.ThirdCheckBoxes, QStringLiteral("CHECKBOX"));
        addForeignKinds(style, thirdParty_.ThirdGroupBoxes, QStringLiteral("GROUPBOX"));
        addForeignKinds(style, thirdParty_.ThirdListViews, edit);
        addForeignKinds(style, thirdParty_.ThirdPanels, QStringLiteral("PANEL"));
        addForeignKinds(style, thirdParty_.ThirdGrids, edit);
        addForeignKinds(style, thirdParty_.ThirdTreeViews, edit);
        addForeignKinds(style, thirdParty_.ThirdComboBoxes, QStringLiteral("COMBOBOX"));
        addForeignKinds(style, thirdParty_.ThirdScrollBars, QStringLiteral("SCROLLBAR"));
        addForeignKinds(style, thirdParty_.ThirdStaticTexts, QStringLiteral("STATICTEXT"));
    }

    applyingManager = this;
    currentSkin = &skin_;
    // Once, before the windows are shown: widgets are polished by the style
    // when they first appear, so nothing built so far is drawn twice.
    QApplication::setStyle(style);
    // Tool tips keep a palette of their own, taken before the skin came.
    QToolTip::setPalette(QApplication::palette());
}
