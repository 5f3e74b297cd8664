// kestrune-server's contract with whoever runs it: exit 2 and one line on
// a bad command line, a clear error and a quick non-zero exit when the
// database cannot be had, exit 0 after SIGTERM with requests in flight
// (each answered one kept), and what `cmake --install` puts where.
#include "apiclient.h"
#include "serverprocess.h"
#include "testclient.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <numeric>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kestrune::server::test;
using namespace std::chrono_literals;

namespace {

// A loopback port nobody listens on (bound, then released).
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

QStringList lines(const QString &text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

std::string reportText(const std::string &token, int score, const std::string &reportId)
{
    return kestrune::test::TestClient::requestText(
        "POST", "/v1/leaderboards/" + board + "/scores",
        R"({"score":)" + std::to_string(score) + R"(,"reportId":")" + reportId + R"("})",
        {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + token}});
}

// The reports the server handled, by its request log.
int handledReports(const QString &logFile)
{
    QFile log(logFile);
    int count = 0;
    if (log.open(QIODevice::ReadOnly))
        for (const QByteArray &line : log.readAll().split('\n'))
            count += line.contains("/scores\"") ? 1 : 0;
    return count;
}

} // namespace

class ServerExitTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void badCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "'--frobnicate'";
        QTest::newRow("unknown after a good one") << QStringList{"--threads", "2", "-x"} << "'-x'";
        QTest::newRow("value out of range") << QStringList{"--threads=0"} << "--threads";
    }

    void badCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, mentions);
        const ProgramRun run = runProgram(arguments);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(lines(run.standardError).size(), 1);
        QVERIFY2(run.standardError.contains(mentions), qPrintable(run.standardError));
        QVERIFY2(run.standardOutput.isEmpty(), qPrintable(run.standardOutput));
    }

    void unusableDatabase_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("mentions");
        // Below a plain file: not even root can create a folder there.
        QFile blocker(m_folder.filePath(QStringLiteral("a-file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        QTest::newRow("sqlite unwritable path")
            << QStringLiteral("sqlite:") + m_folder.filePath(QStringLiteral("a-file/sub/kestrune.db")) << "SQLite";
        QTest::newRow("sqlite folder as file") << QStringLiteral("sqlite:") + m_folder.path() << "SQLite";
        QTest::newRow("postgresql malformed url")
            << QStringLiteral("postgresql://kestrune:s3cret@127.0.0.1:notaport/db") << "PostgreSQL";
        QTest::newRow("postgresql bad escape")
            << QStringLiteral("postgresql://kestrune:s3cret@127.0.0.1/%zz") << "PostgreSQL";
        QTest::newRow("postgresql not reachable")
            << QStringLiteral("postgresql://kestrune:s3cret@127.0.0.1:%1/db?connect_timeout=5").arg(closedPort())
            << "PostgreSQL";
    }

    void unusableDatabase()
    {
        QFETCH(QString, database);
        QFETCH(QString, mentions);
        const ProgramRun run = runProgram({"--listen", "127.0.0.1:0", "--database", database}, 20s);
        QVERIFY(run.exitCode.value_or(0) != 0); // none: still running or crashed
        QVERIFY2(run.standardError.contains(mentions), qPrintable(run.standardError));
        QCOMPARE(lines(run.standardError).size(), 1);
        // The URL's password is nobody's business in a log.
        QVERIFY2(!run.standardError.contains(QStringLiteral("s3cret")), qPrintable(run.standardError));
    }

    // Requests pipelined on several connections keep the server busy when
    // SIGTERM comes: each request it handles is answered, every connection is
    // then closed, the program exits 0, and every answered report is stored.
    void sigtermFinishesRequestsInFlight()
    {
        const QString database = QStringLiteral("sqlite:") + m_folder.filePath(QStringLiteral("sigterm.db"));
        const QString logFile = m_folder.filePath(QStringLiteral("sigterm-requests.log"));
        ServerProcess server(database, logFile, {"--rate-limit", "0"});
        QVERIFY2(server.start(), qPrintable(server.error()));
        std::optional<Account> account = ApiClient(server.port()).createAccount("Terminated");
        QVERIFY(account);

        constexpr int connectionCount = 4;
        constexpr int pipelined = 500;
        const auto reportId = [](int connection, int i) {
            return "c" + std::to_string(connection) + "-" + std::to_string(i);
        };
        std::vector<std::unique_ptr<kestrune::test::TestClient>> connections;
        for (int c = 0; c < connectionCount; ++c) {
            std::string requests;
            for (int i = 0; i < pipelined; ++i)
                requests += reportText(account->token, i % 1001, reportId(c, i));
            connections.push_back(std::make_unique<kestrune::test::TestClient>(server.port()));
            QVERIFY(connections.back()->connected());
            QVERIFY(connections.back()->send(requests));
        }
        const auto first = connections.front()->receive();
        QVERIFY(first);
        QCOMPARE(first->result_int(), 201u);
        server.terminate();

        std::vector<int> answered(connectionCount, 0);
        answered[0] = 1;
        for (int c = 0; c < connectionCount; ++c) {
            for (auto answer = connections[c]->receive(); answer; answer = connections[c]->receive()) {
                QCOMPARE(answer->result_int(), 201u);
                ++answered[c];
            }
            QVERIFY2(answered[c] < pipelined, "the server answered every pipelined request instead of stopping");
        }
        QCOMPARE(server.waitForExit(), 0);
        QVERIFY2(server.standardError().contains(QStringLiteral("SIGTERM")), qPrintable(server.standardError()));

        // Every report the server handled reached its client.
        const int total = std::accumulate(answered.begin(), answered.end(), 0);
        qInfo("%d of %d pipelined reports answered before the close", total, connectionCount * pipelined);
        QCOMPARE(total, handledReports(logFile));

        QVERIFY2(server.start(), qPrintable(server.error()));
        ApiClient again(server.port());
        for (int c = 0; c < connectionCount; ++c) {
            for (int i = 0; i < answered[c]; ++i) {
                const auto answer = again.reportScore(account->token, i % 1001, reportId(c, i));
                QCOMPARE(statusOf(answer), 200);
                QVERIFY(answer->body.value("duplicate", false));
            }
        }
        server.terminate();
        QCOMPARE(server.waitForExit(), 0);
    }

    // A client still sending its pipeline when the server stops must get the
    // answers to what was handled, even if it reads them only once the server
    // is gone: the server reads (and drops) the rest before it closes, as a
    // close with bytes unread would reset the connection and destroy them.
    void sigtermAnswerOutlivesAClientStillSending()
    {
        const QString database = QStringLiteral("sqlite:") + m_folder.filePath(QStringLiteral("linger.db"));
        const QString logFile = m_folder.filePath(QStringLiteral("linger-requests.log"));
        ServerProcess server(database, logFile, {"--rate-limit", "0"});
        QVERIFY2(server.start(), qPrintable(server.error()));
        std::optional<Account> account = ApiClient(server.port()).createAccount("Still sending");
        QVERIFY(account);

        std::string requests;
        for (int i = 0; i < 3000; ++i)
            requests += reportText(account->token, 1, "p" + std::to_string(i));
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        const auto closeSocket = qScopeGuard([fd] { ::close(fd); });
        // A small window, so that the answers wait in the server's send queue
        // until we read them, as they do for a client far away.
        const int window = 4096;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(server.port());
        QCOMPARE(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        timeval timeout{10, 0}; // no send or receive below waits longer
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

        // The pipeline goes out from a thread of its own, for as long as the
        // server takes it; nothing is read until the server has exited.
        std::thread writer([fd, &requests] {
            for (std::size_t sent = 0; sent < requests.size();) {
                const ssize_t n = ::send(fd, requests.data() + sent, requests.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    return;
                sent += std::size_t(n);
            }
        });
        const auto joinWriter = qScopeGuard([&writer] { writer.join(); });
        const QDeadlineTimer busy(30s);
        // More answers than the window holds, so that some are still queued.
        while (handledReports(logFile) < 200 && !busy.hasExpired())
            std::this_thread::sleep_for(5ms);
        server.terminate();
        QCOMPARE(server.waitForExit(), 0);

        std::string received;
        char chunk[65536];
        for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;)
            received.append(chunk, std::size_t(n));
        int answered = 0;
        for (std::size_t at = 0; (at = received.find("HTTP/1.1 201", at)) != std::string::npos; at += 12)
            ++answered;
        QVERIFY(handledReports(logFile) >= 200);
        qInfo("%d answered, %zu bytes received", answered, received.size());
        QCOMPARE(answered, handledReports(logFile));
    }

    void installPutsProgramAndUnit()
    {
        const QString prefix = m_folder.filePath(QStringLiteral("prefix"));
        QProcess install;
        install.start(QStringLiteral(KESTRUNE_CMAKE),
                      {"--install", QStringLiteral(KESTRUNE_BUILD_DIR), "--prefix", prefix, "--component", "server"});
        QVERIFY(install.waitForFinished(60000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAllStandardError().constData());

        const QFileInfo program(prefix + QStringLiteral("/bin/kestrune-server"));
        QVERIFY(program.isFile() && program.isExecutable());
        QFile unit(prefix + QStringLiteral("/lib/systemd/system/kestrune-server.service"));
        QVERIFY(unit.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(unit.readAll());
        QVERIFY2(text.contains(QStringLiteral("[Service]")) && text.contains(QStringLiteral("[Install]")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("@[A-Z_]+@"))), "a @VARIABLE@ was left unconfigured");
        // The command the unit runs is one the program accepts.
        QRegularExpression execStart(QStringLiteral("^ExecStart=(/\\S+/kestrune-server)((?: \\S+)*)$"),
                                     QRegularExpression::MultilineOption);
        const auto match = execStart.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        QStringList arguments = match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        arguments << "--help";
        const ProgramRun help = runProgram(arguments);
        QCOMPARE(help.exitCode, 0);

        // The game itself is not part of the server's installation.
        QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/bin/kestrune")));
    }
};

QTEST_GUILESS_MAIN(ServerExitTest)
#include "tst_serverexit.moc"
