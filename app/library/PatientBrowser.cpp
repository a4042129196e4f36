/*
 * Shows the library's patients as top-level rows of a tree, with their visits as child rows, and
 * answers which one is current. SetOverview rebuilds the rows and stores the ids in them as item
 * data; activation and the two Current methods read those ids back, so the tree itself is the only
 * state.
 */
#include "app/library/PatientBrowser.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace quendral {

namespace {
// Both are kept on column 0. A patient row has the first only, a visit row has both, and that is
// how the two are told apart.
constexpr int kPatientRole = Qt::UserRole;
constexpr int kVisitRole = Qt::UserRole + 1;
} // namespace

PatientBrowser::PatientBrowser(QWidget* parent) : QWidget(parent), m_tree(new QTreeWidget(this)) {
    m_tree->setObjectName(QStringLiteral("patientTree"));
    m_tree->setHeaderLabels({QStringLiteral("Patient / visit"), QStringLiteral("Case number")});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    // Activating a patient row emits nothing: it has no visit id, so the missing data reads as an
    // empty string.
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QString visit = item->data(0, kVisitRole).toString();
        if (!visit.isEmpty())
            emit OpenVisitRequested(visit);
    });
}

void PatientBrowser::SetOverview(const store::LibraryOverview& overview) {
    // Deletes the old rows, and the current item with them, so nothing is selected by id
    // afterwards.
    m_tree->clear();
    for (const store::PatientEntry& entry : overview.patients) {
        auto* patient = new QTreeWidgetItem(
            m_tree, {QString::fromStdString(entry.patient.particulars.name),
                     QString::fromStdString(entry.patient.particulars.caseNumber)});
        patient->setData(0, kPatientRole, entry.patient.id.text);
        for (const store::VisitEntry& visit : overview.visits) {
            if (visit.patientId != entry.patient.id)
                continue;
            auto* item = new QTreeWidgetItem(patient, {store::DateText(visit.summary.date)});
            item->setData(0, kPatientRole, entry.patient.id.text);
            item->setData(0, kVisitRole, visit.id.text);
        }
    }
    m_tree->expandAll();
}

// Works from a visit row too, since that row carries its patient's id. Empty when no row is
// current.
std::optional<store::PatientId> PatientBrowser::CurrentPatient() const {
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return std::nullopt;
    return store::PatientId{item->data(0, kPatientRole).toString()};
}

std::optional<store::VisitId> PatientBrowser::CurrentVisit() const {
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || item->data(0, kVisitRole).toString().isEmpty())
        return std::nullopt;
    return store::VisitId{item->data(0, kVisitRole).toString()};
}

} // namespace quendral
