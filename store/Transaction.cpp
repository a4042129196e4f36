#include "store/Transaction.h"

#include <QSqlQuery>

namespace quendral::store {

namespace {

// Savepoints and their statements are the same in SQL everywhere.
constexpr char kSavepoint[] = "library_write";

} // namespace

WriteTransaction::WriteTransaction(QSqlDatabase& database, const DatabaseDriver& driver,
                                   bool nested)
    : m_database(database), m_driver(driver), m_nested(nested) {}

WriteTransaction::~WriteTransaction() {
    if (!m_open)
        return;
    QSqlQuery query(m_database);
    if (m_nested) {
        query.exec(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(QLatin1String(kSavepoint)));
        query.exec(QStringLiteral("RELEASE SAVEPOINT %1").arg(QLatin1String(kSavepoint)));
    } else {
        query.exec(QStringLiteral("ROLLBACK"));
    }
}

LibraryResult<Done> WriteTransaction::Begin(const QString& doing) {
    QSqlQuery query(m_database);
    if (!query.exec(m_nested ? QStringLiteral("SAVEPOINT %1").arg(QLatin1String(kSavepoint))
                             : m_driver.BeginWrite()))
        return m_driver.Describe(query.lastError(), doing);
    m_open = true;
    return Done{};
}

LibraryResult<Done> WriteTransaction::Commit(const QString& doing) {
    QSqlQuery query(m_database);
    // Heard by other programs only once the transaction commits, and not at all if it fails.
    if (const QString announce = m_driver.AnnounceChange();
        !m_nested && !announce.isEmpty() && !query.exec(announce))
        return m_driver.Describe(query.lastError(), doing);
    if (!query.exec(m_nested ? QStringLiteral("RELEASE SAVEPOINT %1").arg(QLatin1String(kSavepoint))
                             : QStringLiteral("COMMIT")))
        return m_driver.Describe(query.lastError(), doing);
    m_open = false;
    return Done{};
}

} // namespace quendral::store
