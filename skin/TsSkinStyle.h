#pragma once

#include "skin/SkinData.h"

#include <QHash>
#include <QProxyStyle>
#include <QStyleOption>

class QStyleOptionSlider;
class QTextLayout;
class QStyleOptionTitleBar;

// The application style while a skin is active. It gives each widget the
// skin section it is drawn with when it has none of its own (windows get the
// form section, and controls of a foreign kind, the toolkit's menus and
// scroll bars and those the skin manager names, that kind's section), and
// draws the sections the skin describes:
// window frames, caption bars with their layout, buttons and symbols, push
// buttons, the memo's frame and tool tips. Widgets paint through the standard
// elements of a style, so that without a skin Fusion draws the same widgets
// in its own look; everything the skin leaves out is Fusion's too. The one
// element of its own, text a widget has laid out already, is drawn as the
// standard elements draw a control's plain text.
class TsSkinStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Plain text a widget has laid out itself, to be drawn as drawItemText()
    // draws text in `rect`, without shaping it again: its lines in the
    // palette's `role`, each aligned within `rect` by `flags`, the first at
    // `top`, clipped to `rect` where it is larger.
    struct LaidOutTextOption : QStyleOption
    {
        enum { Type = SO_CustomBase + 1 };
        LaidOutTextOption() : QStyleOption(Version, Type) {}
        const QTextLayout *layout = nullptr;
        int flags = 0;
        qreal top = 0;
        bool clipped = false;
        QPalette::ColorRole role = QPalette::WindowText;
    };
    static constexpr ControlElement CE_LaidOutText = ControlElement(CE_CustomBase + 1);

    explicit TsSkinStyle(const SkinData &skin);

    // Widgets whose class is exactly `className` are drawn with `section`.
    void addForeignKind(const QString &className, const QString &section);

    void setSkinForms(bool skin) { skinForms_ = skin; }
    void setSkinDialogs(bool skin) { skinDialogs_ = skin; }

    // The section the style would give `widget`; empty when it is left alone.
    QString sectionFor(const QWidget *widget) const;

    // What of `widget`'s face the skin draws differently once its window is
    // activated or deactivated, and how wide its outline is (`outline`, in
    // logical pixels). A widget the skin leaves alone looks as its palette
    // says, and repaints itself where the palette tells the two apart.
    SkinSection::ActivationChange activationChange(const QWidget *widget,
                                                   int *outline = nullptr) const;
    // Whether any section but the window's frame and caption bar does.
    bool controlsChangeWithActivation() const { return controlsChangeWithActivation_; }

    void polish(QWidget *widget) override;
    void polish(QPalette &palette) override;
    using QProxyStyle::polish;
    // Takes back what polish gave the widget, for a style that follows.
    void unpolish(QWidget *widget) override;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    // The skin's section for `widget`, or nullptr where Fusion draws it.
    const SkinSection *sectionOf(const QWidget *widget) const;
    // Paints `widget`'s section in the states of `option`; false when the
    // widget has no section of the skin.
    bool paintSection(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    // Paints `section`, called `name`, in the states and rectangle of `option`.
    void paintFace(const QString &name, const SkinSection &section, const QStyleOption *option,
                   QPainter *painter) const;
    // `shared` edges are overlapped by a neighbour's outline (SkinFace).
    void paintFace(const QString &name, const SkinSection &section, SkinSection::States states,
                   const QRect &rect, QPainter *painter, Qt::Edges shared = {}) const;
    // The focus ring of a control without a section; false without a skin.
    bool paintFocusRing(const QStyleOption *option, QPainter *painter) const;
    void paintScrollBar(const QStyleOptionSlider *option, QPainter *painter,
                        const QWidget *widget) const;
    static void paintLaidOutText(const LaidOutTextOption *option, QPainter *painter);
    // A caption bar: its face, the window's icon and the caption.
    void paintCaption(const QStyleOptionTitleBar *option, QPainter *painter,
                      const QWidget *widget) const;

    SkinData skin_;
    QHash<QString, QString> foreignSections_;
    bool controlsChangeWithActivation_ = false;
    bool skinForms_ = true;
    bool skinDialogs_ = true;
};
