#pragma once

// The widgets of the case sheet, one small factory for each kind of control in the sheet's
// table. The view wires what they make to its routing table.

#include "app/form/FormTemplate.h"

#include <QStringView>

class QPlainTextEdit;
class QWidget;

namespace quendral {

// The control a row of the sheet's table asks for, placed on `sheet` where the row says and
// named after it. Null for rows that stand for others (the check-box groups, which the table
// has already expanded).
QWidget* MakeControl(const ControlTemplate& row, const DialogUnits& units, QWidget* sheet);

// Whether `text` holds a run of characters without a blank too long to be any word.
bool HasUnbrokenRun(QStringView text);

// Sets how a multi-line field breaks its lines for `text`. `onlyTowardsAnywhere`: the text is
// being added to, so a run already there may remain.
void FitWrapTo(QPlainTextEdit* edit, QStringView text, bool onlyTowardsAnywhere);

} // namespace quendral
