#pragma once

#include "skin/SkinFace.h"

#include <QFlags>
#include <QList>
#include <QString>

#include <optional>

class SkinSettings;

// One section of a skin ("BUTTON", "FORM", …): its normal face, and what
// changes in each state. States are applied over the normal face in a fixed
// order, active, inactive, hover, focus, pressed, disabled, each changing only
// what it names, so that a focused button under the pointer keeps the hover
// face and wears the focus border.
class SkinSection
{
public:
    enum State {
        Active = 0x01,
        Inactive = 0x02,
        Hover = 0x04,
        Focus = 0x08,
        Pressed = 0x10,
        Disabled = 0x20,
    };
    Q_DECLARE_FLAGS(States, State)

    // Reads group `name` of a skin's settings, and "name.Hover" and the other
    // states. A group may start from another with "Like=OTHER".
    static SkinSection read(const SkinSettings &settings, const QString &name);

    // What tells the section's face in an active window from the face in
    // an inactive one: nothing, the colours or width of its outline alone,
    // or more.
    enum class ActivationChange { None, Outline, Face };

    bool isEmpty() const { return empty_; }
    SkinFace faceFor(States states) const;
    ActivationChange activationChange() const { return activationChange_; }
    // How far in from the face's edges its outline reaches, in either window.
    int outlineWidth() const { return outlineWidth_; }

private:
    static SkinSection read(const SkinSettings &settings, const QString &name, bool followLike);

    struct Change
    {
        std::optional<QColor> border;
        std::optional<QColor> innerBorder;
        std::optional<int> borderWidth;
        std::optional<int> radius;
        std::optional<int> padding;
        std::optional<QGradientStops> face;
        std::optional<QColor> text;

        static Change read(const SkinSettings &settings, const QString &group);
        bool isEmpty() const;
        void applyTo(SkinFace &face) const;
    };

    void compareActivation();

    bool empty_ = true;
    ActivationChange activationChange_ = ActivationChange::None;
    int outlineWidth_ = 0;
    SkinFace normal_;
    QList<std::pair<State, Change>> changes_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SkinSection::States)
