#pragma once
// What the layouts dialog keeps between openings and runs, as one table:
// the options a shop sets once (the segment count, the bases, the seams and
// their angle, the allowances, the divisions, the match marks, the common
// cut, the paper, the folder, the stock sheet with the user's own sizes, the
// gap, the margin, the printer's calibration), and nothing that belongs to
// one fitting (the straight ends, the standard size, the number of elbows,
// the kind, the outlet and the reducer's dimensions), which start as they
// always do.
//
// A row names its key in OptionsStore (a key a user has stored keeps its
// name and form), puts a stored value into the dialog's control (read),
// takes the control's value in the stored form (write) and gives the
// option's default, in the stored form too.  A value read that the control
// cannot take leaves the default.  Only what differs from the default is
// stored: the other keys are removed, so a reset leaves none.
#include <QSize>
#include <QVariant>
#include <span>

namespace otvod4::app {

class LayoutsDialog;

struct KeptOption {
  const char* key;
  void (*read)(LayoutsDialog& dialog, const QVariant& value);
  QVariant (*write)(const LayoutsDialog& dialog);
  QVariant initial;  // the default
};

// The rows, in the order they are read (the user's own sheets before the
// sheet chosen among them).
std::span<const KeptOption> KeptOptions();

// Every row read from the store (its default when nothing is kept), with the
// dialog's controls silent: the dialog runs its rules once afterwards.
void LoadKeptOptions(LayoutsDialog& dialog);
// Every row written; a value equal to its default removes its key.
void SaveKeptOptions(const LayoutsDialog& dialog);
// Every row back to its default and its key removed, the controls silent.
void ResetKeptOptions(LayoutsDialog& dialog);

// The dialog's size, kept apart from the options (a reset keeps it): as the
// user last left it, within `room`, the screen's room for it; `room` itself
// the first time.
QSize KeptDialogSize(const QSize& room);
void KeepDialogSize(const QSize& size);

}  // namespace otvod4::app
