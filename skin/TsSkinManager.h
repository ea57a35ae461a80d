#pragma once

#include <QColor>
#include <QFlags>
#include <QList>
#include <QObject>
#include <QStringList>

// A skin kept inside the program, with the shadow it casts. The shadow's
// values are the stored skin's settings as the launcher's design gives them;
// the style sets light caption text off with it (SkinData).
struct TsInternalSkin
{
    QString name;
    QString folder; // resource folder holding the skin's files
    QColor shadow1Color = Qt::black;
    int shadowOffset = 0;
    int shadowTransparency = 0;
};

// Controls of foreign kinds that the skin draws as one of its own sections,
// a list of class names per kind of control the skin has a section for: the
// launcher skins one foreign kind, the plain push button, as a button.
// Blank names are ignored.
struct TsThirdPartyLists
{
    QStringList ThirdButtons;
};

// The one skin manager of the program. Once active it paints every window
// of the application in the named internal skin, those created later too.
// Its settings (Active, SkinName, InternalSkins, SkinningRules, ThirdParty)
// keep the names the launcher's design gives them; the rest follows Qt's.
class TsSkinManager : public QObject
{
    Q_OBJECT

public:
    enum SkinningRule {
        srStdForms = 0x1,
        srStdDialogs = 0x2,
        srThirdParty = 0x4,
    };
    Q_DECLARE_FLAGS(Rules, SkinningRule)

    explicit TsSkinManager(QObject *parent = nullptr);
    ~TsSkinManager() override;

    QString SkinName() const { return skinName_; }
    void setSkinName(const QString &name) { skinName_ = name; }

    QList<TsInternalSkin> InternalSkins() const { return internalSkins_; }
    void setInternalSkins(const QList<TsInternalSkin> &skins) { internalSkins_ = skins; }

    Rules SkinningRules() const { return skinningRules_; }
    void setSkinningRules(Rules rules) { skinningRules_ = rules; }

    TsThirdPartyLists ThirdParty() const { return thirdParty_; }
    void setThirdParty(const TsThirdPartyLists &lists) { thirdParty_ = lists; }

    // Turning the manager on loads the skin named by SkinName and applies it
    // to the whole application. Set the other settings first. A name that no
    // internal skin carries leaves the platform's plain look and a warning.
    // Turning it off gives every window the skin's base style, Fusion, alone.
    bool Active() const { return active_; }
    void setActive(bool active);

private:
    void apply();
    void remove();

    bool active_ = false;
    QString skinName_;
    QList<TsInternalSkin> internalSkins_;
    Rules skinningRules_ = Rules(srStdForms | srStdDialogs | srThirdParty);
    TsThirdPartyLists thirdParty_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TsSkinManager::Rules)
