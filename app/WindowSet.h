#pragma once

// The program's ten windows, Form1 ... Form10, each created once.
namespace WindowSet {

// Creates the windows in their fixed order; Form1 becomes the main form.
// None is shown.
void create();

// Destroys them all and clears the references.
void destroy();

} // namespace WindowSet
