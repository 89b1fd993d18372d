// The program's own help (share/vantorel/help): the pages on the main tasks are in the contents
// that F1 opens and in the keyword index, every entry of both leads to a page and a place that
// exist, and every page reads cleanly with the strict HTML reader of the export's tests (tags in
// balance, no broken entity).
#include "VtTest.h"

#include "../physical/HtmlChecker.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

QString helpDir()
{
    return vttest::sourceDir() + QStringLiteral("/share/vantorel/help");
}

// The targets of a contents or index file: every "text=target" line, directives left out.
QStringList targets(const QString& fileName, QStringList* titles = nullptr)
{
    QFile file(fileName);
    QStringList result;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(':')))
            continue;
        const int equals = line.lastIndexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (titles)
            *titles << line.left(equals);
        result << line.mid(equals + 1);
    }
    return result;
}

} // namespace

class TestHelpFiles : public QObject
{
    Q_OBJECT

private slots:
    void entriesLeadToPages_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("contents") << QStringLiteral("vantorel.cnt");
        QTest::newRow("index") << QStringLiteral("vantorel.idx");
    }

    void entriesLeadToPages()
    {
        QFETCH(QString, file);
        const QStringList list = targets(helpDir() + QLatin1Char('/') + file);
        QVERIFY(!list.isEmpty());
        for (const QString& target : list) {
            const QString page = target.section(QLatin1Char('#'), 0, 0);
            const QString anchor = target.section(QLatin1Char('#'), 1);
            QFile html(helpDir() + QLatin1Char('/') + page);
            QVERIFY2(html.open(QIODevice::ReadOnly), qPrintable(target));
            if (!anchor.isEmpty())
                QVERIFY2(html.readAll().contains(QStringLiteral("name=\"%1\"").arg(anchor).toUtf8()), qPrintable(target));
        }
    }

    void mainTasksHavePages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("keyword");
        QTest::newRow("modelling") << "modelling.html" << "Physical model";
        QTest::newRow("script") << "script.html" << "Generate script";
        QTest::newRow("reverse engineering") << "reverse.html" << "Reverse engineering";
        QTest::newRow("validating") << "validating.html" << "Validation";
        QTest::newRow("HTML export") << "html-export.html" << "HTML export";
        QTest::newRow("running SQL") << "running-sql.html" << "Run SQL";
    }

    void mainTasksHavePages()
    {
        QFETCH(QString, page);
        QFETCH(QString, keyword);
        const QStringList contents = targets(helpDir() + QStringLiteral("/vantorel.cnt"));
        QVERIFY2(contents.contains(page), qPrintable(page));
        QStringList keywords;
        const QStringList index = targets(helpDir() + QStringLiteral("/vantorel.idx"), &keywords);
        const int at = keywords.indexOf(keyword);
        QVERIFY2(at >= 0, qPrintable(keyword));
        QVERIFY2(index.at(at).startsWith(page), qPrintable(index.at(at)));
        // A page of the program's help: a title and some words.
        QFile html(helpDir() + QLatin1Char('/') + page);
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(html.readAll());
        QVERIFY(text.contains(QLatin1String("<h1>")));
        QVERIFY(text.size() > 800);
    }

    void pagesAreWellFormed_data()
    {
        QTest::addColumn<QString>("page");
        const QStringList pages
            = QDir(helpDir()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        for (const QString& page : pages)
            QTest::newRow(qPrintable(page)) << page;
        if (pages.isEmpty())
            QTest::newRow("no pages found") << QString();
    }

    void pagesAreWellFormed()
    {
        QFETCH(QString, page);
        QFile html(helpDir() + QLatin1Char('/') + page);
        QVERIFY(html.open(QIODevice::ReadOnly));
        const htmlcheck::Result result = htmlcheck::check(QString::fromUtf8(html.readAll()));
        QVERIFY2(result.errors.isEmpty(), qPrintable(result.errors.join(QLatin1Char('\n'))));
    }
};

VT_TEST_MAIN_CORE(TestHelpFiles)
#include "tst_helpfiles.moc"
