#include "app/AboutBox.h"

#include "app/form/DialogUnits.h"
#include "app/shell/Version.h"

#include <QLabel>
#include <QPushButton>

namespace quendral {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("About Quendral"));
    setFont(SheetFont());
    const DialogUnits units(font());
    setFixedSize(units.ToPixels({0, 0, 235, 56}).size());

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("aboutPicture"));
    picture->setGeometry(units.ToPixels({11, 17, 20, 20}));

    auto* version = new QLabel(QStringLiteral("Quendral Version ") + QLatin1String(kVersion), this);
    version->setObjectName(QStringLiteral("aboutVersion"));
    version->setGeometry(units.ToPixels({40, 10, 119, 8}));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("aboutOk"));
    ok->setGeometry(units.ToPixels({178, 7, 50, 14}));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace quendral
