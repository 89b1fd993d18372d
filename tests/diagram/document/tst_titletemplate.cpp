// The macros of title blocks.
#include "DTitleTemplate.h"
#include "VtTest.h"

// Expands macros in title texts against fixed values and compares the whole result. Each data row
// gives a text, an author and the expected string; the other values come from one shared set. The
// rows pin down the order of replacement: the name goes in before the author and the author before
// the current date, and a macro is replaced once per call.
class TestTitleTemplate : public QObject
{
    Q_OBJECT

    static DTitleTemplate::Values values()
    {
        DTitleTemplate::Values v;
        v.author = QStringLiteral("Ada");
        v.description = QStringLiteral("Orders and invoices");
        v.name = QStringLiteral("Sales");
        // The three dates differ in day and month, so a macro that reads the wrong one gives a
        // wrong string.
        v.modified = QDateTime(QDate(2026, 3, 4), QTime(15, 6, 7));
        v.created = QDateTime(QDate(2025, 1, 2), QTime(9, 8, 7));
        v.now = QDateTime(QDate(2026, 12, 13), QTime(0, 30, 0));
        return v;
    }

private slots:
    void expand_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default template") << "%NAME%\n%AUTHOR%\n%CDATE%"
                                          << "Ada"
                                          << "Sales\nAda\n02.01.2025";
        // The second %NAME% stays as text, since one replacement is made per macro.
        QTest::newRow("first occurrence only") << "%NAME% and %NAME%"
                                               << "Ada"
                                               << "Sales and %NAME%";
        QTest::newRow("description") << "%DESC%"
                                     << "Ada"
                                     << "Orders and invoices";
        // 15:06:07 becomes 03:06:07 pm, and two spaces part date and time. The leading percent
        // sign keeps %DATE% from matching inside %MDATE%.
        QTest::newRow("modification") << "%MDATETIME%|%MDATE%|%MTIME%"
                                      << "Ada"
                                      << "04.03.2026  03:06:07 pm|04.03.2026|03:06:07 pm";
        QTest::newRow("creation") << "%CDATETIME%|%CDATE%|%CTIME%"
                                  << "Ada"
                                  << "02.01.2025  09:08:07 am|02.01.2025|09:08:07 am";
        // Half past midnight is the edge of the 12-hour clock: hour 0 is written as 12 am.
        QTest::newRow("now") << "%DATETIME%|%DATE%|%TIME%"
                             << "Ada"
                             << "13.12.2026  12:30:00 am|13.12.2026|12:30:00 am";
        // A replaced text that holds a later macro has that macro replaced in turn.
        QTest::newRow("author holds a later macro") << "by %AUTHOR%"
                                                    << "%DATE%"
                                                    << "by 13.12.2026";
        // An earlier macro in a replaced text is not looked at again.
        QTest::newRow("author holds an earlier macro") << "%NAME% %AUTHOR%"
                                                       << "%NAME%"
                                                       << "Sales %NAME%";
        QTest::newRow("case-sensitive") << "%name%"
                                        << "Ada"
                                        << "%name%";
        QTest::newRow("empty") << ""
                               << "Ada"
                               << "";
        QTest::newRow("no macro") << "Plain title"
                                  << "Ada"
                                  << "Plain title";
    }
    void expand()
    {
        QFETCH(QString, text);
        QFETCH(QString, author);
        QFETCH(QString, expected);
        DTitleTemplate::Values v = values();
        // The row's author overrides the shared one, which lets a row put a macro inside a value.
        v.author = author;
        QCOMPARE(DTitleTemplate::expand(text, v), expected);
    }
};

VT_TEST_MAIN_CORE(TestTitleTemplate)
#include "tst_titletemplate.moc"
