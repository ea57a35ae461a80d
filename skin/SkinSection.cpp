/*
 * Builds a section from the settings as a normal face plus a list of changes per state, and
 * composes the face for a set of states on request. Reading starts from the group named by "Like",
 * lays the section's own values over it and sorts the changes by state. faceFor applies them in
 * that order, so a later state overrides an earlier one. With its help compareActivation records
 * how the active and inactive looks differ.
 */
#include "skin/SkinSection.h"

#include "skin/SkinSettings.h"

#include <algorithm>

namespace {

constexpr std::pair<SkinSection::State, const char *> stateGroups[] = {
    {SkinSection::Active, "Active"},   {SkinSection::Inactive, "Inactive"},
    {SkinSection::Hover, "Hover"},     {SkinSection::Focus, "Focus"},
    {SkinSection::Pressed, "Pressed"}, {SkinSection::Disabled, "Disabled"},
};

// "#ffffff 0, #e6ded3 1": colours at positions from top to bottom. A single
// colour without a position fills the face evenly.
std::optional<QGradientStops> readStops(const QString &value)
{
    QGradientStops stops;
    for (const QString &entry : value.split(QLatin1Char(','))) {
        const QStringList parts = entry.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        const QColor colour(parts.constFirst());
        bool positioned = parts.size() > 1;
        const double position = positioned ? parts.at(1).toDouble(&positioned) : 0.0;
        // One bad entry rejects the whole list, and the face inherited so far then stays. "#ffffff
        // x" fails here, while "#ffffff 1.5" passes and is held to position 1.
        if (!colour.isValid() || (parts.size() > 1 && !positioned))
            return std::nullopt;
        stops.append({qBound(0.0, position, 1.0), colour});
    }
    if (stops.isEmpty())
        return std::nullopt;
    return stops;
}

} // namespace

SkinSection::Change SkinSection::Change::read(const SkinSettings &settings, const QString &group)
{
    // Most sections leave most states as they are: no key to look up.
    if (!settings.hasGroup(group))
        return {};
    const auto value = [&](const char *key) { return settings.value(group, QLatin1String(key)); };
    // An unreadable colour means no change, so it cannot remove a colour inherited from the base
    // or the normal face.
    const auto colour = [&](const char *key) -> std::optional<QColor> {
        const QColor c(value(key));
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };
    const auto number = [&](const char *key) -> std::optional<int> {
        bool ok = false;
        const int n = value(key).toInt(&ok);
        // A negative number becomes 0, which is still a change; text that is no number is none.
        return ok ? std::optional<int>(qMax(0, n)) : std::nullopt;
    };
    Change change;
    change.border = colour("Border");
    change.innerBorder = colour("InnerBorder");
    change.borderWidth = number("BorderWidth");
    change.radius = number("Radius");
    change.padding = number("Padding");
    const QString face = value("Face");
    if (!face.isNull())
        change.face = readStops(face);
    change.text = colour("Text");
    return change;
}

bool SkinSection::Change::isEmpty() const
{
    return !border && !innerBorder && !borderWidth && !radius && !padding && !face && !text;
}

void SkinSection::Change::applyTo(SkinFace &face) const
{
    if (border)
        face.border = *border;
    if (innerBorder)
        face.innerBorder = *innerBorder;
    if (borderWidth)
        face.borderWidth = *borderWidth;
    if (radius)
        face.radius = *radius;
    if (padding)
        face.padding = *padding;
    // The parameter hides the member of the same name, hence this->.
    if (this->face)
        face.face = *this->face;
    if (text)
        face.text = *text;
}

SkinSection SkinSection::read(const SkinSettings &settings, const QString &name)
{
    return read(settings, name, true);
}

SkinSection SkinSection::read(const SkinSettings &settings, const QString &name, bool followLike)
{
    SkinSection section;
    // One step of "Like" only, so that a loop in a skin cannot hang the program.
    const QString like = settings.value(name, QStringLiteral("Like"));
    // If A is like B and B is like C, A takes B's own settings and nothing from C.
    if (followLike && !like.isEmpty() && like != name)
        section = read(settings, like, false);

    const Change normal = Change::read(settings, name);
    normal.applyTo(section.normal_);
    // A base with settings keeps the section from being empty even when its own group adds
    // nothing.
    section.empty_ = section.empty_ && normal.isEmpty();
    for (const auto &[state, suffix] : stateGroups) {
        const Change change =
            Change::read(settings, name + QLatin1Char('.') + QLatin1String(suffix));
        if (change.isEmpty())
            continue;
        // Goes behind an entry the base may have for the same state; the stable sort keeps them
        // so, and the section's own values win.
        section.changes_.append({state, change});
        section.empty_ = false;
    }
    // The base's changes and this group's, in the one order of the states.
    std::stable_sort(section.changes_.begin(), section.changes_.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // Has to follow the sort, as it composes faces from the ordered changes.
    section.compareActivation();
    return section;
}

void SkinSection::compareActivation()
{
    // The later states change the same in either window, so what differs
    // between the two plain faces is all that ever differs.
    const SkinFace active = faceFor(Active);
    const SkinFace inactive = faceFor(Inactive);
    const auto outline = [](const SkinFace &face) {
        return (face.innerBorder.isValid() ? 2 : 1) * face.borderWidth;
    };
    // The wider look counts: a one-pixel border with an inner tone when active and without it when
    // inactive gives 2.
    outlineWidth_ = qMax(outline(active), outline(inactive));
    // These differences are tested first, so a section that differs in both face and border is
    // recorded as Face.
    if (active.face != inactive.face || active.text != inactive.text ||
        active.radius != inactive.radius || active.padding != inactive.padding)
        activationChange_ = ActivationChange::Face;
    else if (active.border != inactive.border || active.innerBorder != inactive.innerBorder ||
             active.borderWidth != inactive.borderWidth)
        activationChange_ = ActivationChange::Outline;
    else
        activationChange_ = ActivationChange::None;
}

SkinFace SkinSection::faceFor(States states) const
{
    SkinFace face = normal_;
    // States override each other value by value: if the later one sets only a border, the text
    // colour of the earlier one remains.
    for (const auto &[state, change] : changes_) {
        if (states & state)
            change.applyTo(face);
    }
    return face;
}
