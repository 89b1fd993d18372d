// A reference just drawn, without column pairs (or, not yet joined to both tables, without a
// foreign key), in a model of each dialect: the script writes no constraint for it (a FOREIGN KEY
// without columns is refused by every server) and the Generation page names it and says why; the
// reference with its pair beside it is written. A unique key not given its columns yet is left out
// and named alike. A table without columns (as a logical model's entity without attributes
// becomes) is left out and named where the server refuses such a table. On the MariaDB and
// PostgreSQL test servers the script runs as written.
#include "MSSModel.h"
#include "MYModel.h"
#include "ModalSeam.h"
#include "ORAModel.h"
#include "PGModel.h"
#include "PGServer.h"
#include "PMFixture.h"
#include "ServerClient.h"
#include "VtTest.h"

#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace pmfixture;
using serverclient::runClient;

namespace {

using ModelMaker = std::function<PMModel*()>;

// A book and its log, joined by a reference with its column pair and by a new one without any.
void fill(PMModel& model)
{
    PMTableNormal* book = table(model, "book", QRect(20, 20, 160, 120));
    column(book, "book_id", "INTEGER");
    column(book, "title", "VARCHAR", "100");
    key(book, "book_pk", 1, {"book_id"});
    // A unique key not given its columns yet.
    key(book, "book_uk", 2, {});
    PMTableNormal* log = table(model, "book_log", QRect(300, 20, 160, 120));
    column(log, "log_id", "INTEGER");
    column(log, "book_id", "INTEGER");
    key(log, "book_log_pk", 1, {"log_id"});
    reference(model, log, book, "book_log_book", {{"book_id", "book_id"}});
    reference(model, log, book, "ref8", {});
    // A line drawn from the log that ends nowhere: no foreign key yet.
    PMReference* loose = model.getNewReference(QPoint(0, 0));
    loose->doLoadDefaults();
    loose->setName("ref9");
    log->glue(loose->getHandleBegin());
}

// The script as Database > Create writes it, and what the Generation page heard meanwhile.
QString scriptOf(PMModel& model, QStringList* generation)
{
    QSignalSpy spy(&model, &PMModel::signalMessageGeneration);
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept());
    const QString script = model.getSQL();
    for (const QList<QVariant>& message : spy)
        *generation << message.at(0).toString() + QLatin1Char(' ') + message.at(1).toString();
    return script;
}

} // namespace

class TestDialectLeftOut : public QObject
{
    Q_OBJECT

private slots:
    void referenceWithoutPairs_data();
    void referenceWithoutPairs();
    void tableWithoutColumns_data();
    void tableWithoutColumns();
    void scriptRunsOnServer_data();
    void scriptRunsOnServer();
};

void TestDialectLeftOut::referenceWithoutPairs_data()
{
    QTest::addColumn<ModelMaker>("make");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("toldKey");
    const QString leftOut = "WARNING Key ref8 of table book_log has no columns and is left out of the script";
    const QString keyLeftOut = "WARNING Key book_uk of table book has no columns and is left out of the script";
    QTest::newRow("PostgreSQL") << ModelMaker([] { return new PGModel(nullptr); }) << leftOut << keyLeftOut;
    QTest::newRow("MySQL") << ModelMaker([] { return new MYModel(nullptr); }) << leftOut << keyLeftOut;
    QTest::newRow("Oracle") << ModelMaker([] { return new ORAModel(nullptr); }) << leftOut << keyLeftOut;
    QTest::newRow("SQL Server") << ModelMaker([] { return new MSSModel(nullptr); })
                                << "WARNING Key book_log.ref8 has no columns and is not written."
                                << "WARNING Key book.book_uk has no columns and is not written.";
}

void TestDialectLeftOut::referenceWithoutPairs()
{
    QFETCH(ModelMaker, make);
    QFETCH(QString, told);
    QFETCH(QString, toldKey);
    std::unique_ptr<PMModel> model(make());
    fill(*model);
    QStringList generation;
    const QString script = scriptOf(*model, &generation);
    // Only the reference with its pair makes a foreign key.
    QCOMPARE(script.count(QRegularExpression("FOREIGN KEY \\(")), 1);
    QVERIFY2(script.contains("book_log_book"), qPrintable(script));
    QVERIFY2(!script.contains(QRegularExpression("ADD CONSTRAINT ref8|CONSTRAINT ref8")), qPrintable(script));
    QVERIFY2(!script.contains(QRegularExpression("\\(\\s*\\)")), qPrintable(script));
    // The Generation page names it, once, and the line without a key.
    QCOMPARE(generation.count(told), 1);
    // So is a unique key without columns: UNIQUE (  ) would stop the script too.
    QVERIFY2(!script.contains("book_uk"), qPrintable(script));
    QCOMPARE(generation.count(toldKey), 1);
    QCOMPARE(generation.count("WARNING Reference ref9 has no foreign key and is left out of the script"), 1);
    QVERIFY2(!script.contains("ref9"), qPrintable(script));
}

void TestDialectLeftOut::tableWithoutColumns_data()
{
    QTest::addColumn<ModelMaker>("make");
    QTest::addColumn<bool>("written");
    QTest::newRow("PostgreSQL") << ModelMaker([] { return new PGModel(nullptr); }) << true;
    QTest::newRow("MySQL") << ModelMaker([] { return new MYModel(nullptr); }) << false;
    QTest::newRow("Oracle") << ModelMaker([] { return new ORAModel(nullptr); }) << false;
    QTest::newRow("SQL Server") << ModelMaker([] { return new MSSModel(nullptr); }) << false;
}

// PostgreSQL makes a table without columns; the other servers refuse one: their scripts leave it
// out, and the Generation page names it once while the script is written (a preview says
// nothing). The table beside it is written.
void TestDialectLeftOut::tableWithoutColumns()
{
    QFETCH(ModelMaker, make);
    QFETCH(bool, written);
    std::unique_ptr<PMModel> model(make());
    PMTableNormal* customer = table(*model, "Customer", QRect(20, 20, 160, 120));
    PMTableNormal* book = table(*model, "book", QRect(300, 20, 160, 120));
    column(book, "book_id", "INTEGER");
    {
        QSignalSpy preview(model.get(), &PMModel::signalMessageGeneration);
        QCOMPARE(customer->getSQLCreate(false).isEmpty(), !written);
        QCOMPARE(preview.size(), 0);
    }
    QStringList generation;
    const QString script = scriptOf(*model, &generation);
    QCOMPARE(script.contains(QRegularExpression("CREATE TABLE \\W?Customer")), written);
    QVERIFY2(script.contains(QRegularExpression("CREATE TABLE \\W?book")), qPrintable(script));
    QVERIFY2(!script.contains(QRegularExpression("\\(\\s*\\)")) || written, qPrintable(script));
    const QString told = "WARNING Table Customer has no columns and is left out of the script";
    QCOMPARE(generation.count(told), written ? 0 : 1);
    // MySQL's script drops no table that it does not make again.
    if (model->inherits("MYModel")) {
        customer->setCreateSQLDrop(true);
        QVERIFY(customer->getSQLDrop(false).isEmpty());
        QVERIFY(!scriptOf(*model, &generation).contains(QRegularExpression("DROP TABLE[^;]*Customer")));
    }
}

void TestDialectLeftOut::scriptRunsOnServer_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("PostgreSQL") << "pg";
    QTest::newRow("MariaDB") << "maria";
}

void TestDialectLeftOut::scriptRunsOnServer()
{
    QFETCH(QString, kind);
    VT_REQUIRE_DATA_SOURCE(ds, kind);
    pgserver::Session session;
    QVERIFY(session.doConnect(ds));
    const bool pg = kind == QLatin1String("pg");
    std::unique_ptr<PMModel> model(pg ? static_cast<PMModel*>(new PGModel(nullptr)) : new MYModel(nullptr));
    fill(*model);
    // A table without columns: PostgreSQL makes it, MariaDB's script leaves it out.
    table(*model, "Customer", QRect(20, 300, 160, 120));
    for (MVCModel* object : model->getModels(QString(), QString(), "PMTableNormal", -1))
        object->setName("vt_leftout." + object->getName());
    QStringList generation;
    const QString script = scriptOf(*model, &generation);
    const QStringList fresh = pg ? QStringList {"DROP SCHEMA IF EXISTS vt_leftout CASCADE"}
                                 : QStringList {"DROP DATABASE IF EXISTS vt_leftout", "CREATE DATABASE vt_leftout"};
    for (const QString& sql : fresh)
        QCOMPARE(pgserver::run(session.connection, sql), QString());
    session.connection->doCommit();
    const QString database = pg ? QStringLiteral("vantorel_test") : QStringLiteral("vt_leftout");
    for (int round = 1; round <= 2; ++round) {
        const QString error = runClient(ds, database, script);
        QVERIFY2(error.isEmpty(), qPrintable(error + "\n" + script));
    }
    const QString keys = QStringLiteral("SELECT count(*) FROM information_schema.table_constraints WHERE "
                                        "constraint_schema = 'vt_leftout' AND constraint_type = 'FOREIGN KEY'");
    QCOMPARE(pgserver::rows(session.connection, keys), QStringList({"1"}));
    QStringList tables = pgserver::rows(session.connection,
        QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = 'vt_leftout'"));
    tables.sort();
    QCOMPARE(tables, pg ? QStringList({"Customer", "book", "book_log"}) : QStringList({"book", "book_log"}));
    session.connection->doRollback();
    QCOMPARE(pgserver::run(session.connection,
                 pg ? QStringLiteral("DROP SCHEMA vt_leftout CASCADE") : QStringLiteral("DROP DATABASE vt_leftout")),
        QString());
    session.connection->doCommit();
}

VT_TEST_MAIN(TestDialectLeftOut)
#include "tst_dialectleftout.moc"
