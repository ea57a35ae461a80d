/*
 * Draws the application's widgets from the sections of a SkinData, with Fusion beneath. Polishing
 * settles a widget's section name in its skinSection property; later drawing and measuring calls
 * look the name up through sectionOf and fall back to Fusion when it finds none. Widget faces pass
 * through paintSection, which looks at the siblings for clipping and shared edges, then through
 * paintFace, which keeps small faces in the global pixmap cache. Unpolish takes back what polish
 * recorded. Foreign kinds have to be registered before their widgets are polished, as sectionFor
 * is asked only then.
 */
#include "skin/TsSkinStyle.h"

#include "skin/SkinSections.h"
#include "skin/SvgPixmapCache.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOption>
#include <QTextLayout>
#include <QWidget>
#include <QtMath>

namespace {
constexpr char sectionProperty[] = "skinSection";
// What polish gave a widget, so that unpolish takes back that and no more.
constexpr char givenSectionProperty[] = "_tovix_givenSkinSection";
constexpr char givenHoverProperty[] = "_tovix_givenHover";
// In logical pixels: a button's face, not a window's background.
constexpr int largestCopiedFace = 64 * 64;

// Exactly one of Active and Inactive is set; the other states are added to it. A checked button
// counts as pressed: enabled, active, hovered and checked gives Active, Hover and Pressed
// together.
SkinSection::States statesOf(const QStyle::State state)
{
    SkinSection::States states;
    states |= (state & QStyle::State_Active) ? SkinSection::Active : SkinSection::Inactive;
    if (state & QStyle::State_MouseOver)
        states |= SkinSection::Hover;
    if (state & QStyle::State_HasFocus)
        states |= SkinSection::Focus;
    if (state & (QStyle::State_Sunken | QStyle::State_On))
        states |= SkinSection::Pressed;
    if (!(state & QStyle::State_Enabled))
        states |= SkinSection::Disabled;
    return states;
}

// The skin's picture of a caption button's symbol.
const char *captionSymbol(QStyle::StandardPixmap icon)
{
    switch (icon) {
    case QStyle::SP_TitleBarMinButton:
        return "minimize";
    case QStyle::SP_TitleBarMaxButton:
        return "maximize";
    case QStyle::SP_TitleBarNormalButton:
        return "restore";
    case QStyle::SP_TitleBarCloseButton:
        return "close";
    default:
        // Null makes standardIcon leave the icon to the base style.
        return nullptr;
    }
}

// The window icon is the application's for every window: drawn once per size
// and density, not once per caption bar.
QPixmap captionIcon(const QIcon &icon, int size, qreal ratio)
{
    // The icon's cacheKey changes when its contents do, so a changed icon never finds the old
    // picture.
    const QString key =
        QStringLiteral("caption-icon:%1:%2@%3").arg(icon.cacheKey()).arg(size).arg(ratio);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = icon.pixmap(QSize(size, size), ratio);
        // The cache may drop an entry at any time; a miss only means drawing the icon again.
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

} // namespace

// The skin draws over Fusion, so that whatever it leaves to the base style
// looks the same on every desktop.
TsSkinStyle::TsSkinStyle(const SkinData &skin) : QProxyStyle(QStringLiteral("Fusion")), skin_(skin)
{
    // The toolkit's own menus and scroll bars, wherever they appear.
    addForeignKind(QStringLiteral("QMenu"), SkinSections::menu);
    addForeignKind(QStringLiteral("QScrollBar"), SkinSections::scrollBar);
    // Finds out once whether any section besides the form's and the caption's looks different in
    // an inactive window, so that the flag speaks for the controls alone.
    for (auto it = skin_.sections.cbegin(); it != skin_.sections.cend(); ++it) {
        if (it.key() != SkinSections::form && it.key() != SkinSections::caption &&
            it->activationChange() != SkinSection::ActivationChange::None)
            controlsChangeWithActivation_ = true;
    }
}

// The name is compared with the widget's exact class, so a subclass with its own meta-object is
// not covered. A second call for the same class replaces the section given before.
void TsSkinStyle::addForeignKind(const QString &className, const QString &section)
{
    foreignSections_.insert(className, section);
}

// Chooses the section for a widget that names none itself. An empty answer leaves the widget to
// the base style, as for a dialog while skinDialogs_ is off, even if skinForms_ is on.
QString TsSkinStyle::sectionFor(const QWidget *widget) const
{
    // Foreign kinds first: a menu is a window of its own.
    QString foreign =
        foreignSections_.value(QString::fromLatin1(widget->metaObject()->className()));
    if (!foreign.isEmpty())
        return foreign;
    // Tool tips are windows too, but PE_PanelTipLabel draws them straight from the toolTip
    // section, so they need no section of their own.
    if (widget->isWindow() && widget->windowType() != Qt::ToolTip) {
        const bool dialog = widget->windowType() == Qt::Dialog;
        return (dialog ? skinDialogs_ : skinForms_) ? SkinSections::form : QString();
    }
    return {};
}

// Null means "not skinned" to the callers, both for a missing widget and for a name the skin does
// not hold. A result that is not null therefore also proves that the widget exists.
const SkinSection *TsSkinStyle::sectionOf(const QWidget *widget) const
{
    if (!widget)
        return nullptr;
    return skin_.section(widget->property(sectionProperty).toString());
}

// Tells how much of the widget's look depends on its window being active. The outline width goes
// out through `outline`, which may be null and receives 0 for an unskinned widget.
SkinSection::ActivationChange TsSkinStyle::activationChange(const QWidget *widget,
                                                            int *outline) const
{
    const SkinSection *section = sectionOf(widget);
    if (outline)
        *outline = section ? section->outlineWidth() : 0;
    if (!section)
        return SkinSection::ActivationChange::None;
    SkinSection::ActivationChange change = section->activationChange();
    // A scroll bar draws its groove and handle in its window's state too.
    if (widget->property(sectionProperty).toString() == SkinSections::scrollBar) {
        for (const QString &part : {SkinSections::scrollGroove, SkinSections::scrollHandle}) {
            const SkinSection *drawn = skin_.section(part);
            // One part that changes is enough to report Face for the whole bar, whatever the bar's
            // own section says.
            if (drawn && drawn->activationChange() != SkinSection::ActivationChange::None)
                change = SkinSection::ActivationChange::Face;
        }
    }
    return change;
}

// Draws the widget's section into the option's rectangle. False means that nothing was drawn, so
// the caller can go on to the base style. The painter is saved only after the early returns, which
// keeps save and restore paired.
bool TsSkinStyle::paintSection(const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    if (!widget)
        return false;
    const QString name = widget->property(sectionProperty).toString();
    const SkinSection *section = skin_.section(name);
    if (!section)
        return false;
    painter->save();
    Qt::Edges shared;
    if (!widget->isWindow() && widget->parentWidget()) {
        const QRect own = widget->geometry();
        // Only where a logical pixel is not a whole number of device pixels
        // does a shared outline need placing.
        const qreal ratio = SvgPixmapCache::densityOf(*painter);
        // A ratio of 1.5 rounds to 2 and so places seams; a ratio of 2 does not. The face must
        // also fill the widget, because the edges below are compared by widget geometry.
        const bool placeSeams = ratio != qRound(ratio) && option->rect == widget->rect();
        QRegion kept(option->rect);
        for (QObject *child : widget->parentWidget()->children()) {
            auto *neighbour = qobject_cast<QWidget *>(child);
            // Only a neighbour that overlaps or touches this face matters;
            // the cheap geometric test first, as every face walks all of
            // its siblings.
            if (!neighbour || neighbour == widget || neighbour->isWindow() ||
                !neighbour->geometry().intersects(own.adjusted(-1, -1, 1, 1)))
                continue;
            // A focused or hovered neighbour's ring stays above this face
            // where the two overlap.
            const bool ring = neighbour->hasFocus() || neighbour->testAttribute(Qt::WA_UnderMouse);
            // A neighbour that starts on this face's last row or column
            // shares its outline.
            const QRect other = neighbour->geometry();
            // For example, a face at y 0 and 20 high has bottom() 19, so a neighbour whose top()
            // is 19 shares that row, provided their columns overlap. The test for `beside` is the
            // same with the axes swapped.
            const bool below = placeSeams && other.top() == own.bottom() &&
                               other.left() <= own.right() && other.right() >= own.left();
            const bool beside = placeSeams && other.left() == own.right() &&
                                other.top() <= own.bottom() && other.bottom() >= own.top();
            // Hidden and unskinned neighbours do not count. The property lookup in sectionOf comes
            // last, once the cheaper tests have passed.
            if (!(ring || below || beside) || !neighbour->isVisible() || !sectionOf(neighbour))
                continue;
            // Sibling geometry is in the parent's coordinates; moving it back by this widget's
            // position puts it in the coordinates the face is painted in.
            if (ring)
                kept -= other.translated(-widget->pos());
            // Of two faces that share an outline only the upper or left one gets an edge here,
            // since for the other one these tests fail.
            if (below)
                shared |= Qt::BottomEdge;
            if (beside)
                shared |= Qt::RightEdge;
        }
        // The cut is intersected with the clip already set, so painting stays inside the region
        // being updated.
        if (kept != QRegion(option->rect))
            painter->setClipRegion(kept, Qt::IntersectClip);
    }
    paintFace(name, *section, statesOf(option->state), option->rect, painter, shared);
    painter->restore();
    return true;
}

// Takes the states and rectangle from the option and passes no shared edges, for faces drawn
// without regard to siblings, such as the tool tip's and the caption's.
void TsSkinStyle::paintFace(const QString &name, const SkinSection &section,
                            const QStyleOption *option, QPainter *painter) const
{
    paintFace(name, section, statesOf(option->state), option->rect, painter);
}

// Draws a face in one of three ways: directly, from a cached picture placed on device pixels at a
// fractional density, or from a cached picture in logical coordinates at a whole density.
void TsSkinStyle::paintFace(const QString &name, const SkinSection &section,
                            SkinSection::States states, const QRect &rect, QPainter *painter,
                            Qt::Edges shared) const
{
    if (rect.isEmpty())
        return;
    const qreal ratio = SvgPixmapCache::densityOf(*painter);
    const int density = qRound(ratio);
    // Most buttons share a few sizes: their faces are drawn once per size,
    // state and density, and copied.
    const QTransform toDevice = painter->deviceTransform();
    // The limit is 4096 logical pixels: a face of 100 x 40 is copied, one of 120 x 40 is painted
    // directly, which keeps big pictures out of the cache. A rotated or sheared painter at a
    // fractional density is painted directly too, as the copy below can only be moved.
    if (rect.width() * rect.height() > largestCopiedFace ||
        (ratio != density && toDevice.type() > QTransform::TxScale)) {
        section.faceFor(states).paint(painter, QRectF(rect), shared);
        return;
    }
    if (ratio != density) {
        // At a fractional density a face falls on whole device pixels
        // according to where it starts within one: drawn once per size,
        // state, shared edges and that offset, in device pixels, and copied
        // to the whole pixel it starts on.
        const QPointF start = toDevice.map(QPointF(rect.topLeft()));
        // Rounding down, for negative positions as well, keeps the offset at 0 or above and below
        // 1. With a plain scale of 1.5, a face at x 3 starts at 4.5: whole pixel 4, offset 0.5.
        const QPoint whole(qFloor(start.x()), qFloor(start.y()));
        const QPointF offset = start - QPointF(whole);
        // Whatever changes the picture has to be in the key; with the offset or the shared edges
        // left out, a face would be copied with its edges placed for another position.
        const QString key = QStringLiteral("skin-face:%1:%2:%3x%4@%5+%6,%7:%8")
                                .arg(name)
                                .arg(int(states))
                                .arg(rect.width())
                                .arg(rect.height())
                                .arg(ratio)
                                .arg(offset.x())
                                .arg(offset.y())
                                .arg(int(shared));
        QPixmap face;
        if (!QPixmapCache::find(key, &face)) {
            // Rounded up with one pixel to spare, so the far edge is not cut off: a width of 75 at
            // ratio 1.25 with offset 0.5 ends at 94.25, and the picture is 96 wide.
            face = QPixmap(qCeil(offset.x() + rect.width() * ratio) + 1,
                           qCeil(offset.y() + rect.height() * ratio) + 1);
            // A new pixmap's pixels are undefined, and whatever the face does not cover has to let
            // the background through.
            face.fill(Qt::transparent);
            QPainter facePainter(&face);
            // A logical point p lands at p * ratio + offset: the scale applies first, so the
            // offset stays in device pixels.
            facePainter.setTransform(
                QTransform::fromTranslate(offset.x(), offset.y()).scale(ratio, ratio));
            section.faceFor(states).paint(&facePainter, QRectF(QPointF(0, 0), QSizeF(rect.size())),
                                          shared);
            // The painter has to let go of the pixmap before it is shared with the cache.
            facePainter.end();
            QPixmapCache::insert(key, face);
        }
        // Copied pixel for pixel: the world transform that leaves only a
        // move by whole device pixels.
        painter->save();
        // Transforms apply from left to right: the move to the whole pixel, then the inverse of
        // the full device transform, which cancels what the painter adds afterwards. The picture
        // has no pixel ratio set, so each of its pixels meets one device pixel.
        painter->setWorldTransform(QTransform::fromTranslate(whole.x(), whole.y()) *
                                   toDevice.inverted() * painter->worldTransform());
        painter->drawPixmap(QPoint(0, 0), face);
        painter->restore();
        return;
    }
    // paintSection reports shared edges only at fractional densities, so neither this key nor the
    // paint call below needs them.
    const QString key = QStringLiteral("skin-face:%1:%2:%3x%4@%5")
                            .arg(name)
                            .arg(int(states))
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(density);
    QPixmap face;
    if (!QPixmapCache::find(key, &face)) {
        face = QPixmap(rect.size() * density);
        // Lets the face be painted in logical units on a picture sized in device pixels: 80 x 24
        // at density 2 is stored as 160 x 48. Without it the copy would also be drawn at twice its
        // size.
        face.setDevicePixelRatio(density);
        face.fill(Qt::transparent);
        QPainter facePainter(&face);
        section.faceFor(states).paint(&facePainter, QRectF(QPointF(0, 0), QSizeF(rect.size())));
        facePainter.end();
        QPixmapCache::insert(key, face);
    }
    painter->drawPixmap(rect.topLeft(), face);
}

// A section the widget already names, such as a TsButton's, is kept; only an empty one is filled
// in. The second property records that the name came from here.
void TsSkinStyle::polish(QWidget *widget)
{
    if (widget->property(sectionProperty).toString().isEmpty()) {
        const QString section = sectionFor(widget);
        if (!section.isEmpty()) {
            widget->setProperty(sectionProperty, section);
            widget->setProperty(givenSectionProperty, section);
        }
    }
    // Skinned controls change their face under the pointer.
    if (sectionOf(widget) && !widget->isWindow() && !widget->testAttribute(Qt::WA_Hover)) {
        // Without this attribute Qt does not repaint a widget when the pointer enters or leaves
        // it. The mark is set only when the attribute was off before, so a widget that had it
        // already keeps it after unpolish.
        widget->setAttribute(Qt::WA_Hover);
        widget->setProperty(givenHoverProperty, true);
    }
    QProxyStyle::polish(widget);
}

void TsSkinStyle::unpolish(QWidget *widget)
{
    QProxyStyle::unpolish(widget);
    if (widget->property(givenHoverProperty).toBool()) {
        widget->setAttribute(Qt::WA_Hover, false);
        widget->setProperty(givenHoverProperty, QVariant());
    }
    const QVariant given = widget->property(givenSectionProperty);
    // No mark means that polish gave no section, so there is none to take back.
    if (!given.isValid())
        return;
    // A section set since polish is someone else's, and stays.
    if (widget->property(sectionProperty) == given) {
        // An invalid value removes a dynamic property but not one declared with Q_PROPERTY, which
        // is emptied instead. Either way a later polish finds it empty and can choose again.
        const bool declared = widget->metaObject()->indexOfProperty(sectionProperty) >= 0;
        widget->setProperty(sectionProperty, declared ? QVariant(QString()) : QVariant());
    }
    // The mark goes even when the section stays, so that a later unpolish does not take this name
    // for one of its own.
    widget->setProperty(givenSectionProperty, QVariant());
}

// Carries the skin's colours to whatever is drawn from the palette instead of from a face. The
// base style goes first so that the skin's colours stand; a colour the skin does not give keeps
// the base style's value.
void TsSkinStyle::polish(QPalette &palette)
{
    QProxyStyle::polish(palette);
    if (const SkinSection *form = skin_.section(SkinSections::form)) {
        const SkinFace face = form->faceFor(SkinSection::Active);
        // The palette takes one colour, so the first entry of the face's list stands for the
        // whole; the test keeps constFirst off an empty list.
        if (!face.face.isEmpty())
            palette.setColor(QPalette::Window, face.face.constFirst().second);
    }
    if (const SkinSection *button = skin_.section(SkinSections::button)) {
        const QColor text = button->faceFor(SkinSection::Active).text;
        const QColor disabledText = button->faceFor(SkinSection::Disabled).text;
        if (text.isValid()) {
            // Set group by group, because setting the role for all groups would also overwrite the
            // disabled colour, which has to stay the base style's when the skin gives none.
            palette.setColor(QPalette::Active, QPalette::ButtonText, text);
            palette.setColor(QPalette::Inactive, QPalette::ButtonText, text);
        }
        if (disabledText.isValid())
            palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    }
    if (const SkinSection *tip = skin_.section(SkinSections::toolTip)) {
        const SkinFace face = tip->faceFor(SkinSection::Active);
        if (!face.face.isEmpty())
            palette.setColor(QPalette::ToolTipBase, face.face.constFirst().second);
        if (face.text.isValid())
            palette.setColor(QPalette::ToolTipText, face.text);
    }
}

void TsSkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                QPainter *painter, const QWidget *widget) const
{
    // A return means the skin has dealt with the element, even by drawing nothing; a break passes
    // it to the base style below.
    switch (element) {
    case PE_Frame:     // window frames and the memo
    case PE_PanelMenu: // menus
        if (paintSection(option, painter, widget))
            return;
        break;
    case PE_FrameFocusRect: // a skinned button shows focus on its own border
        if (sectionOf(widget))
            return;
        if (paintFocusRing(option, painter))
            return;
        break;
    case PE_FrameMenu: // a skinned menu's face carries its outline
        if (sectionOf(widget))
            return;
        break;
    case PE_PanelTipLabel:
        if (const SkinSection *tip = skin_.section(SkinSections::toolTip)) {
            paintFace(SkinSections::toolTip, *tip, option, painter);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Returns false when the skin has no button section or no outline colour for a focused button, and
// the base style's focus mark is drawn instead.
bool TsSkinStyle::paintFocusRing(const QStyleOption *option, QPainter *painter) const
{
    // Controls the skin leaves alone (pictures, link labels) show the focus
    // in the colour of a focused button's outline.
    const SkinSection *button = skin_.section(SkinSections::button);
    if (!button)
        return false;
    const QColor colour = button->faceFor(SkinSection::Active | SkinSection::Focus).border;
    if (!colour.isValid())
        return false;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(colour, 1));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen covers one pixel more than the rectangle's size, so a ring for a width of 20
    // is drawn 19 wide to stay inside.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
    return true;
}

void TsSkinStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    if (element == CE_PushButtonBevel && paintSection(option, painter, widget))
        return;
    // This element is the style's own, so it is never passed on: the base style could not draw it.
    // The type test has to come before the static_cast.
    if (element == CE_LaidOutText) {
        if (option && option->type == LaidOutTextOption::Type)
            paintLaidOutText(static_cast<const LaidOutTextOption *>(option), painter);
        return;
    }
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    const SkinSection *itemSection = skin_.section(SkinSections::menuItem);
    // Separators, and items of menus without a section, stay with the base style.
    if (element == CE_MenuItem && item && itemSection && sectionOf(widget) &&
        item->menuItemType != QStyleOptionMenuItem::Separator) {
        // The skin's item face, then the base style's text, marks and
        // shortcut over it in the item's text colour.
        SkinSection::States states = statesOf(option->state) & ~SkinSection::Hover;
        // A menu marks its current item as selected, whether the pointer or the keyboard chose it,
        // so selection alone decides the hover face. A disabled item never gets it.
        if ((option->state & State_Selected) && (option->state & State_Enabled))
            states |= SkinSection::Hover;
        paintFace(SkinSections::menuItem, *itemSection, states, option->rect, painter);
        QStyleOptionMenuItem plain = *item;
        // Without this the base style would paint its own highlight over the skin's face.
        plain.state &= ~State_Selected;
        const QColor text = itemSection->faceFor(states).text;
        if (text.isValid()) {
            // All three roles are set, so that the colour holds whichever of them the base style
            // draws with.
            for (const QPalette::ColorRole role :
                 {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
                plain.palette.setColor(role, text);
        }
        QProxyStyle::drawControl(element, &plain, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Draws lines that were broken and measured beforehand; nothing is laid out here. A missing layout
// draws nothing.
void TsSkinStyle::paintLaidOutText(const LaidOutTextOption *option, QPainter *painter)
{
    if (!option->layout)
        return;
    painter->save();
    painter->setPen(QPen(option->palette.brush(option->role), painter->pen().widthF()));
    if (option->clipped)
        painter->setClipRect(option->rect, Qt::IntersectClip);
    const QRect &rect = option->rect;
    for (int i = 0; i < option->layout->lineCount(); ++i) {
        const QTextLine line = option->layout->lineAt(i);
        // In a width of 100 a line of 60 starts at 40 when aligned right, at 20 when centred and
        // otherwise at 0. A centred line of 120 starts at -10 and spills over both sides evenly,
        // unless clipped.
        qreal x = 0;
        if (option->flags & Qt::AlignRight)
            x = rect.width() - line.horizontalAdvance();
        else if (option->flags & Qt::AlignHCenter)
            x = (rect.width() - line.horizontalAdvance()) / 2;
        // The line adds its own position within the layout, so the same top serves all of them.
        line.draw(painter, QPointF(rect.x() + x, option->top));
    }
    painter->restore();
}

void TsSkinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     QPainter *painter, const QWidget *widget) const
{
    // Caption buttons: the face only; the buttons draw their symbols.
    if (control == CC_ToolButton && paintSection(option, painter, widget))
        return;
    if (control == CC_ScrollBar && sectionOf(widget)) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            paintScrollBar(bar, painter, widget);
            return;
        }
    }
    // paintCaption uses the section without testing it, so this check has to stay in front of the
    // call.
    if (control == CC_TitleBar && sectionOf(widget)) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionTitleBar *>(option)) {
            paintCaption(bar, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int TsSkinStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                             const QWidget *widget) const
{
    switch (metric) {
    case PM_DefaultFrameWidth:
        // Measured on the active face whatever the present state, so the contents do not move when
        // the state changes.
        if (const SkinSection *section = sectionOf(widget))
            return section->faceFor(SkinSection::Active).frameWidth();
        break;
    case PM_MenuPanelWidth:
        if (const SkinSection *section = sectionOf(widget))
            return section->faceFor(SkinSection::Active).frameWidth();
        break;
    case PM_ToolTipLabelFrameWidth:
        if (const SkinSection *tip = skin_.section(SkinSections::toolTip))
            return tip->faceFor(SkinSection::Active).frameWidth();
        break;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        // A pressed button shows it by its face, so its contents stay in place.
        if (sectionOf(widget))
            return 0;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

// Draws the face, the icon and the title, in that order; the buttons are widgets of their own. The
// widget must have a section the skin knows, as drawComplexControl has checked.
void TsSkinStyle::paintCaption(const QStyleOptionTitleBar *option, QPainter *painter,
                               const QWidget *widget) const
{
    const QString name = widget->property(sectionProperty).toString();
    const SkinSection &section = *skin_.section(name);
    paintFace(name, section, option, painter);
    const QRect iconArea = subControlRect(CC_TitleBar, option, SC_TitleBarSysMenu, widget);
    if (!option->icon.isNull() && iconArea.isValid())
        painter->drawPixmap(iconArea, captionIcon(option->icon, iconArea.width(),
                                                  SvgPixmapCache::densityOf(*painter)));
    const QRect label = subControlRect(CC_TitleBar, option, SC_TitleBarLabel, widget);
    const SkinFace face = section.faceFor(statesOf(option->state));
    const QColor text =
        face.text.isValid() ? face.text : option->palette.color(QPalette::WindowText);
    painter->save();
    QFont bold = painter->font();
    bold.setBold(true);
    painter->setFont(bold);
    // Taken after the bold font is set: measured in the regular font, a long title could be elided
    // too late and run past its label.
    const QFontMetrics metrics = painter->fontMetrics();
    const QString caption = metrics.elidedText(option->text, Qt::ElideRight, label.width());
    // The title starts on a whole pixel row, as the rest of the caption does.
    const int top = label.top() + (label.height() - metrics.height()) / 2;
    // drawText takes the baseline, not the top. With a label 30 high from 0, a font height of 17
    // and an ascent of 13, the top is 6 and the baseline 19.
    const QPointF baseline(label.left(), top + metrics.ascent());
    // Light text on a lighter part of the face is set off by the skin's
    // shadow: offset 0 rings each letter, another offset drops it aside.
    const QColor faceColour = face.face.isEmpty() ? QColor() : face.face.constFirst().second;
    if (skin_.shadowColor.isValid() && faceColour.isValid() &&
        text.lightnessF() > faceColour.lightnessF()) {
        QColor shadow = skin_.shadowColor;
        // The transparency is a percentage, held between 0 and 100, that thins the colour's own
        // alpha: 60 leaves an opaque shadow at 0.4.
        shadow.setAlphaF(shadow.alphaF() * (100 - qBound(0, skin_.shadowTransparency, 100)) /
                         100.0);
        // The ring is the text drawn in the shadow's colour a logical pixel
        // off in every direction: glyphs from the cache, no outlines to fill.
        painter->setPen(shadow);
        const int offset = skin_.shadowOffset;
        if (offset != 0) {
            painter->drawText(baseline + QPointF(offset, offset), caption);
        } else {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // The middle position is left out, as the title itself is drawn there; the
                    // other eight make the ring.
                    if (dx != 0 || dy != 0)
                        painter->drawText(baseline + QPointF(dx, dy), caption);
                }
        }
    }
    // The title comes last so that it lies over its shadow.
    painter->setPen(text);
    painter->drawText(baseline, caption);
    painter->restore();
}

// Places the parts of a skinned caption bar from the skin's measurements; other controls keep the
// base style's layout. Drawing asks here too, so the icon and title follow any change made to
// these positions.
QRect TsSkinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                  SubControl subControl, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
    if (control != CC_TitleBar || !bar || !sectionOf(widget))
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    // The icon and the caption from the left, the buttons from the right.
    const QRect r = option->rect;
    const int step = skin_.captionButtonWidth + skin_.captionButtonSpacing;
    // Either of the two hints is enough to make room for both buttons.
    const bool minMax = bar->titleBarFlags & Qt::WindowMinMaxButtonsHint;
    // Counts places from the right edge, each with its spacing on the right. In a bar 300 wide
    // with buttons of 20 and a spacing of 2, the step is 22: close starts at 278, maximize at 256
    // and minimize at 234.
    const auto button = [&](int fromRight) {
        return QRect(r.right() + 1 - (fromRight + 1) * step,
                     r.top() + (r.height() - skin_.captionButtonHeight) / 2,
                     skin_.captionButtonWidth, skin_.captionButtonHeight);
    };
    switch (subControl) {
    case SC_TitleBarCloseButton:
        return button(0);
    // Maximize and restore share one place; an empty rectangle says that the window has no such
    // button.
    case SC_TitleBarMaxButton:
    case SC_TitleBarNormalButton:
        return minMax ? button(1) : QRect();
    case SC_TitleBarMinButton:
        return minMax ? button(2) : QRect();
    case SC_TitleBarSysMenu:
        return QRect(r.left() + skin_.captionTextIndent,
                     r.top() + (r.height() - skin_.captionIconSize) / 2, skin_.captionIconSize,
                     skin_.captionIconSize);
    case SC_TitleBarLabel: {
        // The indent counts twice, before and after the icon: an indent of 4 and an icon of 16
        // start the title at 24.
        const int left = r.left() + 2 * skin_.captionTextIndent + skin_.captionIconSize;
        const int right = r.right() + 1 - (minMax ? 3 : 1) * step - skin_.captionTextIndent;
        // On a bar too narrow for all its parts the difference is negative, and the title gets no
        // width.
        return QRect(left, r.top(), qMax(0, right - left), r.height());
    }
    default:
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

QIcon TsSkinStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                const QWidget *widget) const
{
    const char *symbol = captionSymbol(icon);
    // Past this test the widget cannot be null, which the calls on it below depend on.
    if (!symbol || !sectionOf(widget))
        return QProxyStyle::standardIcon(icon, option, widget);
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    const QSize size = button && button->iconSize.isValid() ? button->iconSize : QSize(16, 16);
    const QPixmap picture = SvgPixmapCache::pixmap(skin_.picturePath(QString::fromLatin1(symbol)),
                                                   size, widget->devicePixelRatioF());
    // A state that gives a text colour draws the symbol in it.
    const QColor colour =
        option ? sectionOf(widget)->faceFor(statesOf(option->state)).text : QColor();
    if (colour.isValid() && !picture.isNull()) {
        // Works on a copy, so the picture in the cache keeps its own colours for other states.
        QImage tinted = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tint(&tinted);
        // Keeps the picture's transparency and replaces its colour, so soft edges stay soft.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), colour);
        tint.end();
        // The pixel ratio is carried over so that the symbol keeps its logical size on a dense
        // screen.
        tinted.setDevicePixelRatio(picture.devicePixelRatio());
        return QIcon(QPixmap::fromImage(tinted));
    }
    return QIcon(picture);
}

// Draws from back to front: the bar, the arrows, the groove and the handle. The order matters, as
// each is painted over what came before.
void TsSkinStyle::paintScrollBar(const QStyleOptionSlider *option, QPainter *painter,
                                 const QWidget *widget) const
{
    paintSection(option, painter, widget);
    // The arrows are the base style's, on the skin's bar.
    QStyleOptionSlider arrows = *option;
    // With only the arrow bits left, the base style does not draw its own groove and slider as
    // well.
    arrows.subControls &= SC_ScrollBarAddLine | SC_ScrollBarSubLine;
    QProxyStyle::drawComplexControl(CC_ScrollBar, &arrows, painter, widget);

    const QString grooveName = SkinSections::scrollGroove;
    const QString handleName = SkinSections::scrollHandle;
    // The option's hover and pressed states belong to the whole bar. They are removed here and
    // given back to the handle alone, when it is the active part.
    const SkinSection::States barStates =
        statesOf(option->state) & ~(SkinSection::Hover | SkinSection::Pressed);
    if (const SkinSection *groove = skin_.section(grooveName))
        paintFace(grooveName, *groove, barStates,
                  subControlRect(CC_ScrollBar, option, SC_ScrollBarGroove, widget), painter);
    if (const SkinSection *handle = skin_.section(handleName)) {
        SkinSection::States states = barStates;
        const bool onHandle = option->activeSubControls & SC_ScrollBarSlider;
        if (onHandle && (option->state & State_MouseOver))
            states |= SkinSection::Hover;
        if (onHandle && (option->state & State_Sunken))
            states |= SkinSection::Pressed;
        // subControlRect leaves scroll bars to the base style, so the handle is drawn at the place
        // and size that style works out from the bar's range and value.
        paintFace(handleName, *handle, states,
                  subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget), painter);
    }
}
