#include "store/ServerLogin.h"

#include "store/PostgresDriver.h"

#include <QMutex>
#include <QMutexLocker>
#include <map>

namespace quendral::store {

namespace {

struct Registry {
    QMutex mutex;
    std::map<QString, crypto::SecretBytes> passwords;
};

Registry& Passwords() {
    static Registry registry;
    return registry;
}

} // namespace

QString ServerLoginOf(const QString& location) {
    if (!PostgresDriver::IsServerLocation(location))
        return {};
    QString problem;
    const auto parsed = ParseServerLocation(location, &problem);
    if (!parsed)
        return {};
    return QStringList{parsed->host, QString::number(parsed->port), parsed->user}.join(u'|');
}

bool SetServerPassword(const QString& location, crypto::SecretBytes password) {
    const QString login = ServerLoginOf(location);
    if (login.isEmpty())
        return false;
    Registry& registry = Passwords();
    const QMutexLocker lock(&registry.mutex);
    registry.passwords.insert_or_assign(login, std::move(password));
    return true;
}

void ForgetServerPassword(const QString& location) {
    Registry& registry = Passwords();
    const QMutexLocker lock(&registry.mutex);
    registry.passwords.erase(ServerLoginOf(location));
}

bool HasServerPassword(const QString& location) {
    Registry& registry = Passwords();
    const QMutexLocker lock(&registry.mutex);
    return registry.passwords.contains(ServerLoginOf(location));
}

bool WithServerPassword(const QString& location,
                        const std::function<void(std::string_view password)>& use) {
    const QString login = ServerLoginOf(location);
    Registry& registry = Passwords();
    const QMutexLocker lock(&registry.mutex);
    const auto kept = registry.passwords.find(login);
    if (login.isEmpty() || kept == registry.passwords.end())
        return false;
    use(kept->second.Text());
    return true;
}

} // namespace quendral::store
