#pragma once
// The mouse wheel never changes a choice behind the user's back: turned
// over a combo box or a spin box that does not have the keyboard focus, it
// scrolls the panel the control sits in (the enclosing scroll area), as it
// does over a label.  A control the user clicked or tabbed into takes the
// wheel as ever.  Single-line fields take no wheel at all, so they scroll
// the panel already.
//
// One filter on the application does it for every window and dialog of the
// program, the ones Qt builds (the file chooser, the print dialog) and the
// controls made later alike.  Qt gives the keyboard focus to a control with
// the wheel focus policy before any filter sees the wheel, so the filter
// also takes the wheel out of every such control's focus policy (a click
// or Tab still focuses it).
namespace otvod4::app {

// Installs the filter on the running application, once however often it
// is called; every window's constructor calls it.
void GuardWheel();

}  // namespace otvod4::app
