#pragma once

// What assistive technology is told about the program's own widget kinds:
// windows and message boxes, their caption bars, and the pictures and labels
// that can be pressed. Everything else keeps Qt's own interfaces.
class AccessibleFactory
{
public:
    // Registered once, before any window is built.
    static void install();
};
