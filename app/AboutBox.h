#pragma once

#include <QDialog>

namespace quendral {

// "About Quendral": the version and an OK button, laid out in dialog units like the sheet.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

} // namespace quendral
