// A server that takes connections and never answers, for the tests of a connect that must not
// wait for ever: a socket listening on a free port of the loopback address. The system completes
// every connection to it, and nothing is ever read or written (the connections are never even
// accepted by the program). It listens for as long as the object lives; as a bound for a program
// that would wait for ever, it stops after `bound` (its waiting connections are then reset), so
// that such a program fails instead of hanging.
//
// writeOdbcFiles() writes an odbcinst.ini and an odbc.ini into a folder with a data source on that
// port for each driver installed here: "VantorelSilentPG" (psqlODBC) and "VantorelSilentMaria"
// (MariaDB Connector/ODBC); point ODBCSYSINI and ODBCINI at them.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vttest {

class SilentServer
{
public:
    explicit SilentServer(std::chrono::seconds bound = std::chrono::seconds(60))
    {
        socketFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socketFd < 0)
            return;
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(socketFd, 64) != 0
            || ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(socketFd);
            socketFd = -1;
            return;
        }
        portNumber = ntohs(address.sin_port);
        // Under a slow runner (memcheck) a test takes many times as long: so does the bound.
        bool scaled = false;
        const int scale = qEnvironmentVariableIntValue("VT_TEST_TIME_SCALE", &scaled);
        if (scaled && scale > 1)
            bound *= scale;
        closer = std::thread([this, bound] {
            std::unique_lock<std::mutex> lock(mutex);
            condition.wait_for(lock, bound, [this] { return ending; });
            stop();
        });
    }

    ~SilentServer()
    {
        if (closer.joinable()) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                ending = true;
            }
            condition.notify_all();
            closer.join();
        }
        stop();
    }

    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    bool isListening() const { return portNumber != 0; }
    quint16 port() const { return portNumber; }

    // The folder of the ODBC drivers of this machine.
    static QString driverFolder()
    {
        for (const QString& folder :
            QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString odbc = QStringLiteral("/usr/lib/%1/odbc").arg(folder);
            if (QFile::exists(odbc))
                return odbc;
        }
        return QStringLiteral("/usr/lib/odbc");
    }

    // The data source of a driver ("pg" or "maria") on this server, empty when the driver is not
    // installed.
    static QString dataSource(const QString& kind)
    {
        const QString driver = driverFile(kind);
        if (driver.isEmpty() || !QFile::exists(driver))
            return QString();
        return kind == QLatin1String("pg") ? QStringLiteral("VantorelSilentPG")
                                           : QStringLiteral("VantorelSilentMaria");
    }

    // Writes the ODBC configuration into `folder` (see the header comment); false when it cannot.
    bool writeOdbcFiles(const QString& folder) const
    {
        QByteArray drivers;
        QByteArray sources;
        for (const QString& kind : {QStringLiteral("pg"), QStringLiteral("maria")}) {
            const QString name = dataSource(kind);
            if (name.isEmpty())
                continue;
            drivers += "[" + kind.toUtf8() + "]\nDriver=" + driverFile(kind).toUtf8() + "\n\n";
            sources += "[" + name.toUtf8() + "]\nDriver=" + kind.toUtf8()
                + "\nServername=127.0.0.1\nServer=127.0.0.1\nPort=" + QByteArray::number(portNumber)
                + "\nDatabase=silent\n\n";
        }
        return write(QDir(folder).filePath(QStringLiteral("odbcinst.ini")), drivers)
            && write(QDir(folder).filePath(QStringLiteral("odbc.ini")), sources);
    }

private:
    static QString driverFile(const QString& kind)
    {
        if (kind == QLatin1String("pg"))
            return driverFolder() + QStringLiteral("/psqlodbcw.so");
        if (kind == QLatin1String("maria"))
            return driverFolder() + QStringLiteral("/libmaodbc.so");
        return QString();
    }

    static bool write(const QString& name, const QByteArray& bytes)
    {
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    }

    void stop()
    {
        std::lock_guard<std::mutex> lock(socketMutex);
        if (socketFd >= 0) {
            ::shutdown(socketFd, SHUT_RDWR);
            ::close(socketFd);
            socketFd = -1;
        }
    }

    int socketFd = -1;
    quint16 portNumber = 0;
    std::mutex mutex;
    std::mutex socketMutex;
    std::condition_variable condition;
    bool ending = false;
    std::thread closer;
};

} // namespace vttest
