#pragma once
// Where the window keeps what the user chose between runs: the user's
// configuration folder, otvod4/otvod4.conf.  The layouts dialog's options
// are in its group "layouts", the printer's calibration in "printer".
#include <QSettings>

namespace otvod4::app {

inline QSettings OptionsStore() { return QSettings(QStringLiteral("otvod4"), QStringLiteral("otvod4")); }

}  // namespace otvod4::app
