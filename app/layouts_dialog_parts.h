#pragma once
// What the units of the layouts dialog (app/layouts_dialog*.cpp) share:
// the texts, the names the controls are found by, and the refusal shown
// beside its field.  Private to those units.
#include <QLabel>
#include <QString>
#include <string>

#include "app/layouts_dialog.h"
#include "app/platform_dialogs.h"
#include "common/refusal.h"

namespace otvod4::app::layouts_dialog_parts {

inline QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
inline QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

inline void ShowError(QLabel* label, const Refusal* refusal) {
  label->setText(refusal ? DisplayText(refusal->message) : QString());
  label->setVisible(refusal != nullptr);
}

// What an item of the sheet list holds: the size's text, empty for no
// sheet plan, or this for the size typed beside the list.
inline const QString kOwnSheet = QString::fromLatin1(kOwnSheetItem);

}  // namespace otvod4::app::layouts_dialog_parts
