#pragma once

// What assistive technology (a screen reader, switch access, voice control) is told about the
// sheet's controls where Qt's own account of them is wrong on the Linux desktop:
//  - a remedy list is named by what it is ("Materia medica 1"), where Qt names every drop-down
//    list by its current entry; the entry is still read, as the list's value and text. So is
//    every other drop-down list of the program that has been given a name (Print Setup's);
//  - a read-only single-line field (ReadOnlyField) is read-only and not editable, where Qt
//    reports every line edit as editable;
//  - the date (DatePicker) steps with Increase and Decrease, which Qt offers but carries out
//    through a number a date does not have.

namespace quendral {

// Registers the accounts above with Qt's accessibility; repeated calls do nothing more.
void InstallSheetAccessibility();

} // namespace quendral
