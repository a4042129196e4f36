#pragma once

// Stand-in for the patient browser, which is built on a branch of its own: the same interface,
// a plain list behind it. Dropped when that branch is merged.

#include "store/CaseLibrary.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class QTreeWidget;

namespace quendral {

class PatientBrowser : public QWidget {
    Q_OBJECT
public:
    explicit PatientBrowser(QWidget* parent = nullptr);

    void SetOverview(const store::LibraryOverview& overview);
    std::optional<store::PatientId> CurrentPatient() const;
    std::optional<store::VisitId> CurrentVisit() const;

signals:
    void OpenVisitRequested(QString visitId);
    void FollowUpRequested(QString patientId);
    void CompareRequested(QString patientId, QStringList visitIds);
    void CourseRequested(QString patientId);
    void ExportVisitRequested(QString visitId);
    void ConsentRequested(QString patientId);
    void ExportPatientRequested(QString patientId);
    void EraseRequested(QString patientId);

private:
    QTreeWidget* m_tree;
};

} // namespace quendral
