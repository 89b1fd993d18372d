// A relay on a free port of the loopback address in front of a real server, for the tests of a
// server that stops answering in the middle of the work (a stopped server session, a network that
// drops everything): each connection made to the relay is passed on to the server, byte for byte,
// until silence(). From then on no byte passes either way, and a connection made later (a
// driver's cancel request, which opens one of its own) is taken and never answered. Nothing is
// closed meanwhile: the program sees a network that has stopped passing bytes. release() closes
// every connection taken so far, so that whatever still waits on them fails at last, and relays
// again from then on; a test releases the relay before it ends, and waits until its program has
// let go. The destructor releases and closes the port.
//
// writeOdbcFiles() writes the ODBC configuration of the test servers (the one that ODBCSYSINI
// names) into a folder, with data sources of its own that reach the servers through relays:
// point ODBCSYSINI and ODBCINI at it.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vttest {

class SilentRelay
{
public:
    explicit SilentRelay(quint16 serverPort)
        : target(serverPort)
    {
        listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listenFd < 0 || ::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        if (::bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(listenFd, 64) != 0
            || ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        portNumber = ntohs(address.sin_port);
        worker = std::thread([this] { relay(); });
    }

    ~SilentRelay()
    {
        if (worker.joinable()) {
            ending = true;
            wake();
            worker.join();
        }
        for (int* fd : {&listenFd, &wakeFds[0], &wakeFds[1]}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }

    SilentRelay(const SilentRelay&) = delete;
    SilentRelay& operator=(const SilentRelay&) = delete;

    bool isListening() const { return portNumber != 0; }
    quint16 port() const { return portNumber; }

    // No byte passes any more, and later connections are never answered.
    void silence()
    {
        silent = true;
        wake();
    }
    bool isSilent() const { return silent; }
    // The connections taken since silence(): a driver's cancel request opens one.
    int getSilentConnections() const { return silentConnections; }

    // Closes every connection taken so far (what waits on them fails) and relays again.
    void release()
    {
        if (!worker.joinable())
            return;
        const int before = releases;
        releaseAsked = true;
        wake();
        while (releases == before)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    struct Source
    {
        QString source; // a data source of the test configuration
        QString name; // its copy through the relay
        quint16 port; // the relay's port
    };

    // Writes odbcinst.ini (as it is) and odbc.ini (with a copy of each source that connects
    // through the relay's port) into `folder`; false when the configuration cannot be read or a
    // source is not in it.
    static bool writeOdbcFiles(const QString& folder, const QList<Source>& sources)
    {
        const QString from = qEnvironmentVariable("ODBCSYSINI");
        if (from.isEmpty())
            return false;
        const QByteArray drivers = read(QDir(from).filePath(QStringLiteral("odbcinst.ini")));
        QByteArray odbc = read(QDir(from).filePath(QStringLiteral("odbc.ini")));
        if (drivers.isEmpty() || odbc.isEmpty())
            return false;
        const QList<QByteArray> lines = odbc.split('\n');
        for (const Source& source : sources) {
            QByteArray copy = "\n[" + source.name.toUtf8() + "]\n";
            bool inside = false;
            bool found = false;
            for (const QByteArray& line : lines) {
                const QByteArray trimmed = line.trimmed();
                if (trimmed.startsWith('[')) {
                    inside = trimmed == "[" + source.source.toUtf8() + "]";
                    found = found || inside;
                    continue;
                }
                if (!inside || trimmed.isEmpty())
                    continue;
                if (trimmed.toLower().startsWith("port="))
                    copy += "Port=" + QByteArray::number(source.port) + "\n";
                else
                    copy += trimmed + "\n";
            }
            if (!found)
                return false;
            odbc += copy;
        }
        return write(QDir(folder).filePath(QStringLiteral("odbcinst.ini")), drivers)
            && write(QDir(folder).filePath(QStringLiteral("odbc.ini")), odbc)
            && write(QDir(folder).filePath(QStringLiteral("user-odbc.ini")), QByteArray());
    }

private:
    static sockaddr_in loopback(quint16 port)
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }

    static QByteArray read(const QString& name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static bool write(const QString& name, const QByteArray& bytes)
    {
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    }

    void wake()
    {
        const char byte = 1;
        if (wakeFds[1] >= 0)
            (void)!::write(wakeFds[1], &byte, 1);
    }

    // Sends all of `bytes` on `fd`; false when the connection broke.
    static bool sendAll(int fd, const char* bytes, ssize_t size)
    {
        while (size > 0) {
            const ssize_t sent = ::send(fd, bytes, size_t(size), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes += sent;
            size -= sent;
        }
        return true;
    }

    void relay()
    {
        // Pairs of a client's connection and the server's; connections taken while silent.
        std::vector<std::pair<int, int>> pairs;
        std::vector<int> held;
        while (!ending) {
            std::vector<pollfd> fds;
            fds.push_back({wakeFds[0], POLLIN, 0});
            fds.push_back({listenFd, POLLIN, 0});
            if (!silent) {
                for (const auto& pair : pairs) {
                    fds.push_back({pair.first, POLLIN, 0});
                    fds.push_back({pair.second, POLLIN, 0});
                }
            }
            // The pairs that the poll looked at: one taken below waits for the next.
            const size_t polled = silent ? 0 : pairs.size();
            if (::poll(fds.data(), nfds_t(fds.size()), 1000) < 0)
                break;
            if (fds[0].revents) {
                char bytes[64];
                while (::read(wakeFds[0], bytes, sizeof bytes) > 0) { }
            }
            if (ending)
                break;
            if (releaseAsked.exchange(false)) {
                closeAll(&pairs, &held);
                silent = false;
                silentConnections = 0;
                ++releases;
                continue;
            }
            if (fds[1].revents & POLLIN) {
                const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0) {
                    if (silent) {
                        held.push_back(client);
                        ++silentConnections;
                    } else {
                        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                        sockaddr_in address = loopback(target);
                        if (server >= 0
                            && ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address)
                                == 0) {
                            pairs.emplace_back(client, server);
                        } else {
                            if (server >= 0)
                                ::close(server);
                            ::close(client);
                        }
                    }
                }
            }
            if (silent)
                continue;
            // Bytes of either side go to the other; a side that ends ends its pair.
            std::vector<std::pair<int, int>> kept;
            for (size_t i = polled; i < pairs.size(); ++i)
                kept.push_back(pairs[i]);
            for (size_t i = 0; i < polled; ++i) {
                const pollfd& from = fds[2 + 2 * i];
                const pollfd& to = fds[3 + 2 * i];
                bool alive = true;
                for (const auto& side :
                    {std::make_pair(from, pairs[i].second), std::make_pair(to, pairs[i].first)}) {
                    if (!alive || !(side.first.revents & (POLLIN | POLLHUP | POLLERR)))
                        continue;
                    char bytes[16384];
                    const ssize_t got = ::recv(side.first.fd, bytes, sizeof bytes, 0);
                    alive = got > 0 && sendAll(side.second, bytes, got);
                }
                if (alive) {
                    kept.push_back(pairs[i]);
                } else {
                    ::close(pairs[i].first);
                    ::close(pairs[i].second);
                }
            }
            pairs.swap(kept);
        }
        closeAll(&pairs, &held);
    }

    static void closeAll(std::vector<std::pair<int, int>>* pairs, std::vector<int>* held)
    {
        for (const auto& pair : *pairs) {
            ::close(pair.first);
            ::close(pair.second);
        }
        for (int fd : *held)
            ::close(fd);
        pairs->clear();
        held->clear();
    }

    quint16 target;
    quint16 portNumber = 0;
    int listenFd = -1;
    int wakeFds[2] = {-1, -1};
    std::atomic<bool> silent {false};
    std::atomic<bool> ending {false};
    std::atomic<int> silentConnections {0};
    std::atomic<bool> releaseAsked {false};
    std::atomic<int> releases {0};
    std::thread worker;
};

} // namespace vttest
