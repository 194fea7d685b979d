#pragma once
// The one decimal separator of every number conversion, to text and from
// text.  It starts as the separator of the user's regional settings and the
// program fixes it to the point once the settings step has run.  Nothing here
// touches the C library's locale: printf and strtod are never used for
// numbers, so a Russian locale cannot slip a comma into a report or a script.

namespace otvod4 {

// The separator of the user's regional settings (LC_ALL, LC_NUMERIC, LANG),
// or the point when they name no installed locale.
char SystemDecimalSeparator();

// The current separator: the system's until SetDecimalSeparator is called.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

}  // namespace otvod4
