#pragma once

#include <QLineEdit>

namespace quendral {

// A single-line field the program writes and the user only reads (the count and the four
// scores). A class of its own so that assistive technology can be told the truth about it: Qt
// reports every line edit as editable, read-only or not.
class ReadOnlyField : public QLineEdit {
    Q_OBJECT
public:
    explicit ReadOnlyField(QWidget* parent = nullptr) : QLineEdit(parent) { setReadOnly(true); }
};

} // namespace quendral
