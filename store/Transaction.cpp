#include "store/Transaction.h"

#include <QSqlQuery>

namespace quendral::store {

WriteTransaction::WriteTransaction(QSqlDatabase& database, const DatabaseDriver& driver)
    : m_database(database), m_driver(driver) {}

WriteTransaction::~WriteTransaction() {
    if (m_open)
        QSqlQuery(m_database).exec(QStringLiteral("ROLLBACK"));
}

LibraryResult<Done> WriteTransaction::Begin(const QString& doing) {
    QSqlQuery query(m_database);
    if (!query.exec(m_driver.BeginWrite()))
        return m_driver.Describe(query.lastError(), doing);
    m_open = true;
    return Done{};
}

LibraryResult<Done> WriteTransaction::Commit(const QString& doing) {
    QSqlQuery query(m_database);
    if (!query.exec(QStringLiteral("COMMIT")))
        return m_driver.Describe(query.lastError(), doing);
    m_open = false;
    return Done{};
}

} // namespace quendral::store
