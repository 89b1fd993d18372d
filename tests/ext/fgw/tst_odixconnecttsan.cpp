// A connect that the window waits for (OdixConnection::doConnect, OdixConnectWait) while the window
// draws, run under ThreadSanitizer. The PostgreSQL driver sets the process's locale on its connect
// thread (psqlODBC sets LC_CTYPE on every connect), and in a UTF-8 locale every such call gives the
// locale's names new memory and frees the old: the window's drawing must not read them meanwhile.
// The process runs in a UTF-8 locale and draws its first text only while the connects run, so
// that whatever its drawing reads of the locale it reads then.
#include "VtTest.h"

#include "OdixConnection.h"
#include "OdixEnvironment.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

// A window that draws a new text every time it is asked.
class Drawing : public QWidget
{
public:
    int frames = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Connecting, frame %1").arg(++frames));
    }
};

} // namespace

class TestOdixConnectTsan : public QObject
{
    Q_OBJECT

private slots:
    void connectWhileTheWindowDraws()
    {
        const vttest::DataSource pg = vttest::dataSource(QStringLiteral("pg"));
        if (!pg.valid()) {
            if (vttest::serversRequired())
                QFAIL("the PostgreSQL test data source is missing");
            QSKIP("test servers are not running (use scripts/with-test-servers.sh)");
        }
        Drawing window;
        // Small, so that Qt's paint engine seldom hands its work to Qt's thread pool.
        window.resize(160, 50);
        QTimer redraw;
        QObject::connect(&redraw, &QTimer::timeout, &window, [&window] { window.update(); });
        redraw.start(1);
        window.show();
        OdixEnvironment environment;
        for (int i = 0; i < 5; ++i) {
            auto* connection = new OdixConnection(&environment);
            QString dsn = pg.dsn;
            QString uid = pg.user;
            QString pwd = pg.password;
            QVERIFY(connection->doConnect(&window, &dsn, &uid, &pwd));
            connection->doDisconnect();
            delete connection;
            QTest::qWait(20);
        }
        QVERIFY(window.frames > 0);
    }
};

VT_TEST_MAIN(TestOdixConnectTsan)
#include "tst_odixconnecttsan.moc"
