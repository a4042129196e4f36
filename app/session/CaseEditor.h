#pragma once

// What the session needs of whatever shows and edits the open case (the sheet): the case as it
// stands, and a case to show in place of it.

#include "engine/CaseRecord.h"

namespace quendral {

class CaseEditor {
public:
    virtual ~CaseEditor() = default;

    // The case as the editor holds it now, whatever was typed since the last command.
    virtual CaseRecord PullCase() = 0;
    // Shows `record` as a fresh start shows a case; nothing of the case shown before remains.
    virtual void ShowCase(const CaseRecord& record) = 0;
    // Shows again what the editor holds, as at start (a file of the versions that kept no case
    // changes only the name, and the sheet stays as it was).
    virtual void OnInitialUpdate() = 0;

protected:
    CaseEditor() = default;
    CaseEditor(const CaseEditor&) = default;
    CaseEditor& operator=(const CaseEditor&) = default;
};

} // namespace quendral
