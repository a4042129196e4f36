#include "app/library/PatientBrowser.h"

#include "store/PatientSearch.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>
#include <tuple>

namespace quendral {

namespace {

QString Q(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int CompareDates(const CaseDate& a, const CaseDate& b) {
    const auto left = std::tie(a.year, a.month, a.day);
    const auto right = std::tie(b.year, b.month, b.day);
    return left < right ? -1 : (right < left ? 1 : 0);
}

int Sign(qsizetype n) {
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Case numbers are compared with each run of digits taken as a number, so that "P-9" comes
// before "P-10" and "2026/99" before "2026/100".
int CompareNatural(QStringView a, QStringView b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsAsciiDigit(a[i]) && IsAsciiDigit(b[j])) {
            while (i < a.size() && a[i] == u'0')
                ++i;
            while (j < b.size() && b[j] == u'0')
                ++j;
            const qsizetype startA = i;
            const qsizetype startB = j;
            while (i < a.size() && IsAsciiDigit(a[i]))
                ++i;
            while (j < b.size() && IsAsciiDigit(b[j]))
                ++j;
            if (i - startA != j - startB)
                return i - startA < j - startB ? -1 : 1;
            if (const int c = a.sliced(startA, i - startA).compare(b.sliced(startB, j - startB)))
                return Sign(c);
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    return Sign((a.size() - i) - (b.size() - j));
}

enum PatientColumn {
    NameColumn,
    CaseNumberColumn,
    LastVisitColumn,
    VisitCountColumn,
    PatientColumnCount
};
enum VisitColumn { DateColumn, SelectedColumn, FirstRemedyColumn, VisitColumnCount };

const char* const kPatientHeaders[PatientColumnCount] = {"Name", "Case number", "Last visit",
                                                         "Visits"};
const char* const kVisitHeaders[VisitColumnCount] = {"Date", "Selected", "First remedy"};

// How many damaged records the tooltip names before it only counts the rest.
constexpr int kDamagedNamed = 20;

} // namespace

// The patients the search finds, in the order of the sort. Each name and case number is folded
// once when an overview arrives; a keystroke then finds the patients among the folded keys and
// walks an order sorted beforehand, so that it costs no sort and no folding.
class PatientListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : PatientColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    void SetOverview(store::LibraryOverview overview);
    void SetSearch(const QString& typed);

    const store::LibraryOverview& Overview() const { return m_overview; }
    int PatientCount() const { return static_cast<int>(m_overview.patients.size()); }
    int PatientAt(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    // The row showing the patient at `patient` in the overview; -1 while the search hides them.
    int RowOf(int patient) const {
        return patient < 0 ? -1 : m_rowOf[static_cast<std::size_t>(patient)];
    }
    int PatientIndex(const QString& id) const { return m_patientAt.value(id, -1); }
    int VisitIndex(const QString& id) const { return m_visitAt.value(id, -1); }
    // Positions in the overview's visits, newest first.
    const std::vector<int>& VisitsOf(int patient) const {
        return m_visitsOf[static_cast<std::size_t>(patient)];
    }

private:
    struct Texts {
        QString name;
        QString caseNumber;
        QString lastVisit;
    };

    int Compare(int a, int b) const;
    int CompareByName(int a, int b) const;
    void SortAll();
    void Arrange();

    store::LibraryOverview m_overview;
    std::vector<store::SearchKey> m_keys;
    std::vector<Texts> m_texts;
    std::vector<std::vector<int>> m_visitsOf;
    QHash<QString, int> m_patientAt;
    QHash<QString, int> m_visitAt;
    QString m_typed;
    std::vector<char> m_found;
    std::vector<int> m_sorted; // every patient, in the order of the sort
    std::vector<int> m_rows;   // those found, in that order
    std::vector<int> m_rowOf;
    int m_column = NameColumn;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};

QVariant PatientListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto patient = static_cast<std::size_t>(PatientAt(index.row()));
    const Texts& texts = m_texts[patient];
    const store::PatientEntry& entry = m_overview.patients[patient];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn:
            return texts.name;
        case CaseNumberColumn:
            return texts.caseNumber;
        case LastVisitColumn:
            return texts.lastVisit;
        case VisitCountColumn:
            return entry.visitCount;
        default:
            return {};
        }
    case Qt::AccessibleTextRole:
        // An empty cell would be read out as nothing at all.
        if (index.column() == NameColumn && texts.name.isEmpty())
            return QStringLiteral("no name");
        if (index.column() == CaseNumberColumn && texts.caseNumber.isEmpty())
            return QStringLiteral("no case number");
        if (index.column() == LastVisitColumn && texts.lastVisit.isEmpty())
            return QStringLiteral("no visit");
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == VisitCountColumn)
            return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant PatientListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal &&
        section == VisitCountColumn)
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < PatientColumnCount
                   ? QString::fromLatin1(kPatientHeaders[section])
                   : QVariant();
    // The rows' headers are not shown, but a screen reader names each cell's row by its
    // patient.
    return section >= 0 && section < rowCount()
               ? m_texts[static_cast<std::size_t>(PatientAt(section))].name
               : QVariant();
}

int PatientListModel::CompareByName(int a, int b) const {
    const store::SearchKey& left = m_keys[static_cast<std::size_t>(a)];
    const store::SearchKey& right = m_keys[static_cast<std::size_t>(b)];
    if (const int c = left.name.compare(right.name))
        return Sign(c);
    if (const int c = CompareNatural(left.caseNumber, right.caseNumber))
        return c;
    // Alike once folded: the spelling as typed, then the id, so that the order is the same
    // after every refresh.
    if (const int c = m_texts[static_cast<std::size_t>(a)].name.compare(
            m_texts[static_cast<std::size_t>(b)].name))
        return Sign(c);
    return Sign(m_overview.patients[static_cast<std::size_t>(a)].patient.id.text.compare(
        m_overview.patients[static_cast<std::size_t>(b)].patient.id.text));
}

int PatientListModel::Compare(int a, int b) const {
    const store::PatientEntry& left = m_overview.patients[static_cast<std::size_t>(a)];
    const store::PatientEntry& right = m_overview.patients[static_cast<std::size_t>(b)];
    int c = 0;
    switch (m_column) {
    case NameColumn:
        c = CompareByName(a, b);
        break;
    case CaseNumberColumn:
        c = CompareNatural(m_keys[static_cast<std::size_t>(a)].caseNumber,
                           m_keys[static_cast<std::size_t>(b)].caseNumber);
        if (c == 0)
            c = Sign(m_keys[static_cast<std::size_t>(a)].caseNumber.compare(
                m_keys[static_cast<std::size_t>(b)].caseNumber));
        break;
    case LastVisitColumn:
        // A patient without a visit comes before every date.
        if (left.lastVisit && right.lastVisit)
            c = CompareDates(*left.lastVisit, *right.lastVisit);
        else
            c = static_cast<int>(left.lastVisit.has_value()) -
                static_cast<int>(right.lastVisit.has_value());
        break;
    case VisitCountColumn:
        c = Sign(left.visitCount - right.visitCount);
        break;
    default:
        break;
    }
    if (m_order == Qt::DescendingOrder)
        c = -c;
    // Patients alike in the sorted column stay in the order of their names either way round.
    return c != 0 ? c : CompareByName(a, b);
}

void PatientListModel::SortAll() {
    m_sorted.resize(m_overview.patients.size());
    std::iota(m_sorted.begin(), m_sorted.end(), 0);
    std::sort(m_sorted.begin(), m_sorted.end(), [this](int a, int b) { return Compare(a, b) < 0; });
}

void PatientListModel::Arrange() {
    m_rows.clear();
    m_rowOf.assign(m_overview.patients.size(), -1);
    for (const int patient : m_sorted) {
        if (m_found[static_cast<std::size_t>(patient)]) {
            m_rowOf[static_cast<std::size_t>(patient)] = static_cast<int>(m_rows.size());
            m_rows.push_back(patient);
        }
    }
}

void PatientListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= PatientColumnCount)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> patients;
    patients.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        patients.push_back(PatientAt(index.row()));
    m_column = column;
    m_order = order;
    SortAll();
    Arrange();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(RowOf(patients[static_cast<std::size_t>(i)]), before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void PatientListModel::SetOverview(store::LibraryOverview overview) {
    beginResetModel();
    m_overview = std::move(overview);
    const std::size_t patients = m_overview.patients.size();
    m_keys.clear();
    m_keys.reserve(patients);
    m_texts.clear();
    m_texts.reserve(patients);
    m_patientAt.clear();
    m_patientAt.reserve(static_cast<qsizetype>(patients));
    for (std::size_t i = 0; i < patients; ++i) {
        const store::PatientEntry& entry = m_overview.patients[i];
        Texts texts{Q(entry.patient.particulars.name), Q(entry.patient.particulars.caseNumber),
                    entry.lastVisit ? store::DateText(*entry.lastVisit) : QString()};
        // Trimmed, so that a blank typed before a name does not sort it first.
        m_keys.push_back(store::MakeSearchKey(QStringView(texts.name).trimmed(),
                                              QStringView(texts.caseNumber).trimmed()));
        m_texts.push_back(std::move(texts));
        m_patientAt.insert(entry.patient.id.text, static_cast<int>(i));
    }

    m_visitsOf.assign(patients, {});
    m_visitAt.clear();
    m_visitAt.reserve(static_cast<qsizetype>(m_overview.visits.size()));
    for (std::size_t v = 0; v < m_overview.visits.size(); ++v) {
        const store::VisitEntry& visit = m_overview.visits[v];
        m_visitAt.insert(visit.id.text, static_cast<int>(v));
        // A visit of a patient who does not open is among the damaged records, not listed.
        if (const int patient = PatientIndex(visit.patientId.text); patient >= 0)
            m_visitsOf[static_cast<std::size_t>(patient)].push_back(static_cast<int>(v));
    }
    for (std::vector<int>& visits : m_visitsOf) {
        // Newest first; of two on one day, the one listed later by the library first.
        std::reverse(visits.begin(), visits.end());
        std::stable_sort(visits.begin(), visits.end(), [this](int a, int b) {
            return CompareDates(m_overview.visits[static_cast<std::size_t>(b)].summary.date,
                                m_overview.visits[static_cast<std::size_t>(a)].summary.date) < 0;
        });
    }

    SortAll();
    m_found.assign(patients, 0);
    for (const int patient : store::FindPatients(m_keys, m_typed))
        m_found[static_cast<std::size_t>(patient)] = 1;
    Arrange();
    endResetModel();
}

void PatientListModel::SetSearch(const QString& typed) {
    beginResetModel();
    m_typed = typed;
    m_found.assign(m_overview.patients.size(), 0);
    for (const int patient : store::FindPatients(m_keys, m_typed))
        m_found[static_cast<std::size_t>(patient)] = 1;
    Arrange();
    endResetModel();
}

// One patient's visits, newest first.
class VisitListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : VisitColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The visits of the patient at `patient` in `list`'s overview; none for -1.
    void Show(const PatientListModel& list, int patient) {
        beginResetModel();
        m_list = &list;
        m_rows = patient >= 0 ? list.VisitsOf(patient) : std::vector<int>{};
        endResetModel();
    }
    int VisitAt(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    int RowOf(int visit) const {
        const auto at = std::find(m_rows.begin(), m_rows.end(), visit);
        return at == m_rows.end() ? -1 : static_cast<int>(at - m_rows.begin());
    }

private:
    const store::VisitEntry& Entry(int row) const {
        return m_list->Overview().visits[static_cast<std::size_t>(VisitAt(row))];
    }

    const PatientListModel* m_list = nullptr;
    std::vector<int> m_rows;
};

QVariant VisitListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const store::VisitSummary& summary = Entry(index.row()).summary;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case DateColumn:
            return store::DateText(summary.date);
        case SelectedColumn:
            return summary.selectedCount;
        case FirstRemedyColumn:
            return Q(summary.firstRemedy);
        default:
            return {};
        }
    case Qt::AccessibleTextRole:
        if (index.column() == FirstRemedyColumn && summary.firstRemedy.empty())
            return QStringLiteral("not analysed");
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == SelectedColumn)
            return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant VisitListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal && section == SelectedColumn)
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < VisitColumnCount
                   ? QString::fromLatin1(kVisitHeaders[section])
                   : QVariant();
    return section >= 0 && section < rowCount() ? store::DateText(Entry(section).summary.date)
                                                : QVariant();
}

namespace {

void SetUpTable(QTableView* table, const QString& name, const QString& accessibleName) {
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false); // Tab moves on to the next control; arrows move inside
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Rows of one height, never measured: ten thousand of them are laid out at each keystroke.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

int TextWidth(const QWidget* widget, const QString& text) {
    return widget->fontMetrics().horizontalAdvance(text) + 24;
}

bool IsEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

PatientBrowser::PatientBrowser(QWidget* parent)
    : QWidget(parent), m_patients(new PatientListModel(this)), m_visits(new VisitListModel(this)),
      m_search(new QLineEdit(this)), m_count(new QLabel(this)),
      m_patientTable(new QTableView(this)), m_visitTable(new QTableView(this)),
      m_damaged(new QLabel(this)), m_open(new QPushButton(QStringLiteral("&Open Visit"), this)),
      m_followUp(new QPushButton(QStringLiteral("&Follow-up Visit"), this)),
      m_compare(new QPushButton(QStringLiteral("&Compare Visits..."), this)),
      m_course(new QPushButton(QStringLiteral("Co&urse..."), this)),
      m_exportVisit(new QPushButton(QStringLiteral("E&xport Visit..."), this)),
      m_patientMenu(new QToolButton(this)) {
    setObjectName(QStringLiteral("patientBrowser"));

    auto* searchLabel = new QLabel(QStringLiteral("&Search:"), this);
    searchLabel->setBuddy(m_search);
    m_search->setObjectName(QStringLiteral("patientSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by name or case number"));
    m_search->setAccessibleName(QStringLiteral("Search patients"));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);
    m_count->setObjectName(QStringLiteral("patientCount"));

    m_visits->Show(*m_patients, -1);
    SetUpTable(m_patientTable, QStringLiteral("patientTable"), QStringLiteral("Patients"));
    m_patientTable->setModel(m_patients);
    m_patientTable->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView* patientHeader = m_patientTable->horizontalHeader();
    patientHeader->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    patientHeader->resizeSection(CaseNumberColumn, TextWidth(this, QStringLiteral("2026/000000")));
    patientHeader->resizeSection(LastVisitColumn, TextWidth(this, QStringLiteral("0000-00-00")));
    patientHeader->resizeSection(VisitCountColumn, TextWidth(this, QStringLiteral("Visits")));
    patientHeader->setSortIndicator(NameColumn, Qt::AscendingOrder);
    m_patientTable->setSortingEnabled(true);
    m_patientTable->installEventFilter(this);

    SetUpTable(m_visitTable, QStringLiteral("visitTable"), QStringLiteral("Visits"));
    m_visitTable->setModel(m_visits);
    m_visitTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QHeaderView* visitHeader = m_visitTable->horizontalHeader();
    visitHeader->resizeSection(DateColumn, TextWidth(this, QStringLiteral("0000-00-00")));
    visitHeader->resizeSection(SelectedColumn, TextWidth(this, QStringLiteral("Selected")));
    visitHeader->setStretchLastSection(true);
    m_visitTable->installEventFilter(this);

    // The header sorts by a click; the keyboard sorts from the list's context menu.
    auto* sortGroup = new QActionGroup(this);
    const QString sortTexts[PatientColumnCount] = {
        QStringLiteral("Sort by &Name"), QStringLiteral("Sort by &Case Number"),
        QStringLiteral("Sort by &Last Visit"), QStringLiteral("Sort by &Visits")};
    for (int column = 0; column < PatientColumnCount; ++column) {
        auto* action = new QAction(sortTexts[column], sortGroup);
        action->setCheckable(true);
        action->setChecked(column == NameColumn);
        connect(action, &QAction::triggered, this, [this, column] {
            m_patientTable->sortByColumn(column,
                                         m_patientTable->horizontalHeader()->sortIndicatorOrder());
        });
        m_patientTable->addAction(action);
    }
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    m_patientTable->addAction(separator);
    auto* descending = new QAction(QStringLiteral("&Descending"), this);
    descending->setCheckable(true);
    connect(descending, &QAction::triggered, this, [this](bool down) {
        m_patientTable->sortByColumn(m_patientTable->horizontalHeader()->sortIndicatorSection(),
                                     down ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    m_patientTable->addAction(descending);
    m_patientTable->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(patientHeader, &QHeaderView::sortIndicatorChanged, this,
            [sortGroup, descending](int column, Qt::SortOrder order) {
                if (column >= 0 && column < sortGroup->actions().size())
                    sortGroup->actions().at(column)->setChecked(true);
                descending->setChecked(order == Qt::DescendingOrder);
            });

    auto* patientsLabel = new QLabel(QStringLiteral("P&atients"), this);
    patientsLabel->setBuddy(m_patientTable);
    auto* visitsLabel = new QLabel(QStringLiteral("&Visits"), this);
    visitsLabel->setBuddy(m_visitTable);

    m_damaged->setObjectName(QStringLiteral("damagedRecords"));
    m_damaged->setWordWrap(true);
    m_damaged->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_damaged->setFocusPolicy(Qt::TabFocus);
    m_damaged->hide();

    m_open->setObjectName(QStringLiteral("openVisit"));
    m_followUp->setObjectName(QStringLiteral("followUpVisit"));
    m_compare->setObjectName(QStringLiteral("compareVisits"));
    m_course->setObjectName(QStringLiteral("patientCourse"));
    m_exportVisit->setObjectName(QStringLiteral("exportVisit"));
    for (QPushButton* button : {m_open, m_followUp, m_compare, m_course, m_exportVisit})
        button->setAutoDefault(false);

    auto* menu = new QMenu(m_patientMenu);
    QAction* consent = menu->addAction(QStringLiteral("Record &Consent..."));
    consent->setObjectName(QStringLiteral("recordConsent"));
    QAction* exportPatient = menu->addAction(QStringLiteral("Export &Patient..."));
    exportPatient->setObjectName(QStringLiteral("exportPatient"));
    menu->addSeparator();
    QAction* erase = menu->addAction(QStringLiteral("&Erase Patient..."));
    erase->setObjectName(QStringLiteral("erasePatient"));
    m_patientMenu->setObjectName(QStringLiteral("patientMenu"));
    m_patientMenu->setText(QStringLiteral("&Patient"));
    m_patientMenu->setAccessibleName(QStringLiteral("Patient"));
    m_patientMenu->setMenu(menu);
    m_patientMenu->setPopupMode(QToolButton::InstantPopup);
    m_patientMenu->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_patientMenu->setFocusPolicy(Qt::StrongFocus);
    m_patientMenu->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_patientMenu->setMinimumHeight(m_open->sizeHint().height());

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_count);

    auto* patientSide = new QWidget(this);
    auto* patientLayout = new QVBoxLayout(patientSide);
    patientLayout->setContentsMargins(0, 0, 0, 0);
    patientLayout->addWidget(patientsLabel);
    patientLayout->addWidget(m_patientTable);
    auto* visitSide = new QWidget(this);
    auto* visitLayout = new QVBoxLayout(visitSide);
    visitLayout->setContentsMargins(0, 0, 0, 0);
    visitLayout->addWidget(visitsLabel);
    visitLayout->addWidget(m_visitTable);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(patientSide);
    splitter->addWidget(visitSide);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto* buttonRow = new QHBoxLayout;
    for (QPushButton* button : {m_open, m_followUp, m_compare, m_course, m_exportVisit})
        buttonRow->addWidget(button);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_patientMenu);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_damaged);
    layout->addLayout(buttonRow);

    setTabOrder(m_search, m_patientTable);
    setTabOrder(m_patientTable, m_visitTable);
    setTabOrder(m_visitTable, m_open);
    setTabOrder(m_open, m_followUp);
    setTabOrder(m_followUp, m_compare);
    setTabOrder(m_compare, m_course);
    setTabOrder(m_course, m_exportVisit);
    setTabOrder(m_exportVisit, m_patientMenu);
    setTabOrder(m_patientMenu, m_damaged);

    connect(m_search, &QLineEdit::textChanged, this, &PatientBrowser::Search);
    connect(m_patientTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PatientBrowser::PatientChanged);
    connect(m_visitTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_restoring)
            m_chosenVisits = SelectedVisitIds();
        UpdateButtons();
    });
    connect(m_patientTable, &QAbstractItemView::doubleClicked, this,
            &PatientBrowser::OpenCurrentVisit);
    connect(m_visitTable, &QAbstractItemView::doubleClicked, this,
            &PatientBrowser::OpenCurrentVisit);

    const auto withPatient = [this](void (PatientBrowser::*request)(QString)) {
        return [this, request] {
            if (const auto patient = CurrentPatient())
                emit(this->*request)(patient->text);
        };
    };
    connect(m_followUp, &QPushButton::clicked, this,
            withPatient(&PatientBrowser::FollowUpRequested));
    connect(m_course, &QPushButton::clicked, this, withPatient(&PatientBrowser::CourseRequested));
    connect(consent, &QAction::triggered, this, withPatient(&PatientBrowser::ConsentRequested));
    connect(exportPatient, &QAction::triggered, this,
            withPatient(&PatientBrowser::ExportPatientRequested));
    connect(erase, &QAction::triggered, this, withPatient(&PatientBrowser::EraseRequested));
    connect(m_open, &QPushButton::clicked, this, &PatientBrowser::OpenCurrentVisit);
    connect(m_exportVisit, &QPushButton::clicked, this, [this] {
        if (const auto visit = CurrentVisit())
            emit ExportVisitRequested(visit->text);
    });
    connect(m_compare, &QPushButton::clicked, this, [this] {
        const auto patient = CurrentPatient();
        if (!patient)
            return;
        QStringList two;
        if (const std::vector<store::VisitId> selected = SelectedVisits(); selected.size() == 2) {
            for (const store::VisitId& visit : selected)
                two.append(visit.text);
        }
        emit CompareRequested(patient->text, two);
    });

    UpdateCount();
    UpdateButtons();
}

PatientBrowser::~PatientBrowser() = default;

void PatientBrowser::SetOverview(store::LibraryOverview overview) {
    QScrollBar* bar = m_patientTable->verticalScrollBar();
    const int scrolled = bar->value();
    const int rowBefore = m_patients->RowOf(CurrentPatientIndex());

    {
        const QScopedValueRollback restoring(m_restoring, true);
        m_visits->Show(*m_patients, -1);
        m_patients->SetOverview(std::move(overview));
    }
    const int patient = m_patients->PatientIndex(m_chosenPatient);
    if (patient < 0) {
        m_chosenPatient.clear();
        m_chosenVisits.clear();
    }
    const int row = RestoreChoice();
    // The chosen patient stays where they were in the view, or else the view where it was.
    m_patientTable->doItemsLayout();
    bar->setValue(row >= 0 && rowBefore >= 0 ? scrolled + row - rowBefore : scrolled);
    ShowDamaged();
    UpdateCount();
    UpdateButtons();
}

int PatientBrowser::RestoreChoice() {
    const int patient = m_patients->PatientIndex(m_chosenPatient);
    const int row = m_patients->RowOf(patient);
    {
        const QScopedValueRollback restoring(m_restoring, true);
        if (row >= 0)
            MakeCurrentRow(row);
        else
            m_patientTable->selectionModel()->clear();
    }
    ShowVisitsOf(row >= 0 ? patient : -1);
    return row;
}

void PatientBrowser::Search(const QString& typed) {
    {
        const QScopedValueRollback restoring(m_restoring, true);
        m_patients->SetSearch(typed);
    }
    if (const int row = RestoreChoice(); row >= 0)
        m_patientTable->scrollTo(m_patients->index(row, NameColumn));
    UpdateCount();
    UpdateButtons();
}

void PatientBrowser::EnterList() {
    if (m_patients->rowCount() == 0)
        return;
    if (CurrentPatientIndex() < 0)
        MakeCurrentRow(0);
    m_patientTable->setFocus(Qt::TabFocusReason);
}

void PatientBrowser::PatientChanged() {
    if (m_restoring)
        return;
    // A patient chosen by the user: their newest visit with them.
    const int patient = CurrentPatientIndex();
    m_chosenPatient =
        patient >= 0
            ? m_patients->Overview().patients[static_cast<std::size_t>(patient)].patient.id.text
            : QString();
    m_chosenVisits.clear();
    ShowVisitsOf(patient);
    UpdateButtons();
}

void PatientBrowser::ShowVisitsOf(int patient) {
    {
        const QScopedValueRollback restoring(m_restoring, true);
        m_visits->Show(*m_patients, patient);
        if (patient < 0)
            return;
        QItemSelection selection;
        int current = -1;
        for (const QString& id : m_chosenVisits) {
            if (const int row = m_visits->RowOf(m_patients->VisitIndex(id)); row >= 0) {
                selection.select(m_visits->index(row, 0),
                                 m_visits->index(row, VisitColumnCount - 1));
                if (current < 0 || row < current)
                    current = row;
            }
        }
        if (current < 0 && m_visits->rowCount() > 0) {
            current = 0;
            selection.select(m_visits->index(0, 0), m_visits->index(0, VisitColumnCount - 1));
        }
        if (current >= 0) {
            QItemSelectionModel* model = m_visitTable->selectionModel();
            model->setCurrentIndex(m_visits->index(current, 0), QItemSelectionModel::NoUpdate);
            model->select(selection, QItemSelectionModel::ClearAndSelect);
            m_visitTable->scrollTo(m_visits->index(current, 0));
        }
    }
    m_chosenVisits = SelectedVisitIds();
}

void PatientBrowser::MakeCurrentRow(int row) {
    m_patientTable->selectionModel()->setCurrentIndex(m_patients->index(row, NameColumn),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
}

int PatientBrowser::CurrentPatientIndex() const {
    const QModelIndexList rows = m_patientTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : m_patients->PatientAt(rows.first().row());
}

std::vector<int> PatientBrowser::SelectedVisitIndexes() const {
    QModelIndexList rows = m_visitTable->selectionModel()->selectedRows();
    // The list is newest first: the bottom row is the oldest.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() > b.row(); });
    std::vector<int> visits;
    visits.reserve(static_cast<std::size_t>(rows.size()));
    for (const QModelIndex& index : rows)
        visits.push_back(m_visits->VisitAt(index.row()));
    return visits;
}

std::vector<QString> PatientBrowser::SelectedVisitIds() const {
    std::vector<QString> ids;
    for (const int visit : SelectedVisitIndexes())
        ids.push_back(m_patients->Overview().visits[static_cast<std::size_t>(visit)].id.text);
    return ids;
}

std::optional<store::PatientId> PatientBrowser::CurrentPatient() const {
    const int patient = CurrentPatientIndex();
    if (patient < 0)
        return std::nullopt;
    return m_patients->Overview().patients[static_cast<std::size_t>(patient)].patient.id;
}

std::optional<store::VisitId> PatientBrowser::CurrentVisit() const {
    const std::vector<int> visits = SelectedVisitIndexes();
    if (visits.size() != 1)
        return std::nullopt;
    return m_patients->Overview().visits[static_cast<std::size_t>(visits.front())].id;
}

std::vector<store::VisitId> PatientBrowser::SelectedVisits() const {
    std::vector<store::VisitId> ids;
    for (const QString& id : SelectedVisitIds())
        ids.push_back({id});
    return ids;
}

const store::PatientEntry* PatientBrowser::PatientById(const store::PatientId& id) const {
    const int patient = m_patients->PatientIndex(id.text);
    return patient < 0 ? nullptr
                       : &m_patients->Overview().patients[static_cast<std::size_t>(patient)];
}

const store::VisitEntry* PatientBrowser::VisitById(const store::VisitId& id) const {
    const int visit = m_patients->VisitIndex(id.text);
    return visit < 0 ? nullptr : &m_patients->Overview().visits[static_cast<std::size_t>(visit)];
}

bool PatientBrowser::SelectPatient(const store::PatientId& id) {
    const int patient = m_patients->PatientIndex(id.text);
    if (patient < 0)
        return false;
    if (m_patients->RowOf(patient) < 0)
        m_search->clear();
    const int row = m_patients->RowOf(patient);
    MakeCurrentRow(row);
    m_patientTable->scrollTo(m_patients->index(row, NameColumn));
    return true;
}

bool PatientBrowser::SelectVisit(const store::VisitId& id) {
    const store::VisitEntry* visit = VisitById(id);
    if (!visit || !PatientById(visit->patientId))
        return false;
    m_chosenPatient = visit->patientId.text;
    m_chosenVisits = {id.text};
    if (m_patients->RowOf(m_patients->PatientIndex(m_chosenPatient)) < 0)
        m_search->clear(); // restores the choice on its way
    else
        RestoreChoice();
    m_patientTable->scrollTo(m_patientTable->currentIndex());
    UpdateButtons();
    return true;
}

void PatientBrowser::OpenCurrentVisit() {
    if (const auto visit = CurrentVisit())
        emit OpenVisitRequested(visit->text);
}

void PatientBrowser::UpdateButtons() {
    const int patient = CurrentPatientIndex();
    const std::size_t visits = patient >= 0 ? m_patients->VisitsOf(patient).size() : 0;
    const std::size_t selected = SelectedVisitIndexes().size();
    m_open->setEnabled(selected == 1);
    m_exportVisit->setEnabled(selected == 1);
    m_followUp->setEnabled(patient >= 0);
    // A comparison needs two visits, a course at least one.
    m_compare->setEnabled(visits >= 2);
    m_course->setEnabled(visits >= 1);
    m_patientMenu->setEnabled(patient >= 0);
    for (QAction* action : m_patientMenu->menu()->actions())
        action->setEnabled(patient >= 0);
}

void PatientBrowser::UpdateCount() {
    const int all = m_patients->PatientCount();
    const int shown = m_patients->rowCount();
    m_count->setText(shown == all ? (all == 1 ? QStringLiteral("1 patient")
                                              : QStringLiteral("%1 patients").arg(all))
                                  : QStringLiteral("%1 of %2 patients").arg(shown).arg(all));
}

void PatientBrowser::ShowDamaged() {
    const std::vector<store::DamagedRecord>& damaged = m_patients->Overview().damaged;
    if (damaged.empty()) {
        m_damaged->hide();
        m_damaged->clear();
        m_damaged->setToolTip({});
        return;
    }
    const auto count = static_cast<int>(damaged.size());
    m_damaged->setText(count == 1 ? QStringLiteral("1 record could not be opened.")
                                  : QStringLiteral("%1 records could not be opened.").arg(count));
    // Ids only: a record that does not open has nothing else to show, and what it names is
    // for whoever repairs the library.
    QStringList lines;
    for (int i = 0; i < std::min(count, kDamagedNamed); ++i) {
        const store::DamagedRecord& record = damaged[static_cast<std::size_t>(i)];
        const QString kind = record.table == u"patients" ? QStringLiteral("Patient")
                             : record.table == u"visits" ? QStringLiteral("Visit")
                                                         : QStringLiteral("Record");
        lines.append(record.id.isEmpty() ? QStringLiteral("%1 whose id could not be read").arg(kind)
                                         : QStringLiteral("%1 %2").arg(kind, record.id));
    }
    if (count > kDamagedNamed)
        lines.append(QStringLiteral("and %1 more").arg(count - kDamagedNamed));
    m_damaged->setToolTip(lines.join(u'\n'));
    m_damaged->setAccessibleDescription(lines.join(QStringLiteral("; ")));
    m_damaged->show();
}

bool PatientBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_search) {
        if (key->key() == Qt::Key_Down || IsEnter(key)) {
            EnterList();
            return true;
        }
        // Escape empties the field; on an empty one it is left to the window.
        if (key->key() == Qt::Key_Escape && !m_search->text().isEmpty()) {
            m_search->clear();
            return true;
        }
    } else if (watched == m_patientTable || watched == m_visitTable) {
        // Taken here, so that a window's default button does not take it too.
        if (IsEnter(key)) {
            OpenCurrentVisit();
            return true;
        }
        if (watched == m_patientTable && key->key() == Qt::Key_Up &&
            key->modifiers() == Qt::NoModifier && m_patientTable->currentIndex().row() <= 0) {
            m_search->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quendral
