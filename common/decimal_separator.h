#pragma once
// The decimal separator of the user's regional settings, kept because the
// window converts with it until its settings step has fixed the point.  Every number
// conversion takes its separator as a parameter; the window starts with
// this one and fixes the point once its settings step has run.  Nothing
// here touches the C library's locale: printf and strtod are never used for
// numbers, so a Russian locale cannot slip a comma into a report or a script.

namespace otvod4 {

// The separator of the user's regional settings (LC_ALL, LC_NUMERIC, LANG),
// or the point when they name no installed locale.
char SystemDecimalSeparator();

}  // namespace otvod4
