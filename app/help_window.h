#pragma once
// The program's own help: the Russian user's guide, compiled into the
// program as a resource (so it opens without a network and without the
// installed documents) and shown in a window of the program.
class QWidget;

namespace otvod4::app {

// The guide's place among the resources, the Markdown the window shows.
inline constexpr const char* kHelpGuideUrl = "qrc:/help/ru/guide.md";

// Opens the guide in a help window over `from`'s window, or raises the one
// already open there.  The help window belongs to that window, so a modal
// dialog's help is not blocked by the dialog.  Returns the help window.
QWidget* ShowHelp(QWidget* from);

// F1 anywhere in `window` opens its help.
void AddHelpKey(QWidget* window);

}  // namespace otvod4::app
