// The model's texts in the comments of a generated script, in each dialect: a name and an author
// with line breaks (line feed, carriage return, both, the Unicode separators) keep every line
// inside the header's comment, as do the names and descriptions other comments carry (a trigger or
// function that is not created, an Oracle sequence's description). No line of such a text is read
// as SQL when the script runs.
#include "MSSModel.h"
#include "MYModel.h"
#include "ORAModel.h"
#include "PGModel.h"
#include "PMFixture.h"
#include "PMFunction.h"
#include "PMSequence.h"
#include "PMTrigger.h"
#include "VtTest.h"

#include <QRegularExpression>
#include <functional>
#include <memory>

using namespace pmfixture;

namespace {

using ModelMaker = std::function<PMModel*()>;

// The script split where a server or a client ends a line (and so a "--" comment).
QStringList scriptLines(const QString& script)
{
    return script.split(QRegularExpression(QStringLiteral("\r\n|[\r\n\\x{0085}\\x{2028}\\x{2029}]")));
}

} // namespace

class TestScriptComments : public QObject
{
    Q_OBJECT

private slots:
    void linesStayInComments_data()
    {
        QTest::addColumn<ModelMaker>("make");
        QTest::newRow("PostgreSQL") << ModelMaker([] { return new PGModel(nullptr); });
        QTest::newRow("MySQL") << ModelMaker([] { return new MYModel(nullptr); });
        QTest::newRow("Oracle") << ModelMaker([] { return new ORAModel(nullptr); });
        QTest::newRow("SQL Server") << ModelMaker([] { return new MSSModel(nullptr); });
    }

    void linesStayInComments()
    {
        QFETCH(ModelMaker, make);
        std::unique_ptr<PMModel> model(make());
        model->setName(QStringLiteral("Shop\nSELECT 'X' AS marker;\n--"));
        model->setAuthor(
            QStringLiteral("Ann\r\nSELECT 'Y' AS marker;\rDROP TABLE marker;\x2028SELECT 'Z' AS marker;"));
        model->setScriptCreateComments(true);
        PMTableNormal* t = table(*model, QStringLiteral("orders"));
        column(t, QStringLiteral("id"), QStringLiteral("INTEGER"));
        // Objects whose names or descriptions a comment carries: PostgreSQL's trigger without a
        // table and function without a body, which are not created; Oracle's sequence, which has
        // no comment of its own on the server. (Elsewhere such texts stand between quotes.)
        int expected = 4;
        if (qobject_cast<PGModel*>(model.get())) {
            PMTrigger* trigger = model->getNewTrigger();
            QVERIFY(trigger);
            trigger->setName(QStringLiteral("stamp\nSELECT 'T' AS marker;"));
            trigger->setCreateSQLDrop(true);
            PMFunction* function = model->getNewFunction();
            QVERIFY(function);
            function->setName(QStringLiteral("net\rSELECT 'F' AS marker;"));
            function->setCreateSQLDrop(false);
            expected += 3;
        }
        if (qobject_cast<ORAModel*>(model.get())) {
            PMSequence* sequence = model->getNewSequence();
            QVERIFY(sequence);
            sequence->setName(QStringLiteral("order_ids"));
            sequence->setComment(QStringLiteral("ids\rSELECT 'S' AS marker;\x2029SELECT 'R' AS marker;"));
            expected += 2;
        }
        const QString script = model->getSQLHeader() + model->getSQLDrop(false) + model->getSQLCreate(false);

        QVERIFY2(script.contains(QStringLiteral("-- | MODEL       : Shop\n"
                                                "-- |               SELECT 'X' AS marker;\n"
                                                "-- |               --\n"
                                                "-- | AUTHOR      : Ann\n"
                                                "-- |               SELECT 'Y' AS marker;\n"
                                                "-- |               DROP TABLE marker;\n"
                                                "-- |               SELECT 'Z' AS marker;\n")),
            qPrintable(script));
        int markers = 0;
        for (const QString& line : scriptLines(script)) {
            if (!line.contains(QLatin1String("marker")))
                continue;
            ++markers;
            QVERIFY2(line.trimmed().startsWith(QLatin1String("--")),
                qPrintable(line + QStringLiteral("\n\n") + script));
        }
        QCOMPARE(markers, expected);
    }
};

VT_TEST_MAIN(TestScriptComments)
#include "tst_scriptcomments.moc"
