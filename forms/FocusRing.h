#pragma once

class QKeyEvent;
class QPainter;
class QWidget;

// The keyboard focus of a control that draws no face of its own (a picture,
// a link label): a ring the style draws around it, and the keys that press it.
class FocusRing
{
public:
    // Asks the style for the focus frame around all of `widget`.
    static void paint(const QWidget *widget, QPainter *painter);

    // Enter, the keypad's Enter and the space bar, without modifiers.
    static bool isPressKey(const QKeyEvent *event);
};
