// Reading a result a block of rows at a time against the three test data sources: every value
// arrives whole and as the row-by-row reading gives it, whatever its length beside its column's
// buffer (a little longer, far longer than a block holds, the first row of a block or in its
// middle), NULLs and empty texts, non-ASCII text with pairs of surrogates, results of no rows, of a
// block's rows and of one more; no truncation reaches the messages, and the statement reads row by
// row again after the reader.
#include "DatabaseSession.h"

#include "ODBCRowBlock.h"

#include <sqlext.h>

using namespace odbctest;

namespace {

// The value of a NULL in the tables of values below.
const QString nullValue = QStringLiteral("\x01NULL");

// A text of `units` UTF-16 units of a pattern with non-ASCII letters and a pair of surrogates,
// cut before a unit that would split the pair.
QString longText(int units, const QString& pattern = QStringLiteral("abc äö 漢字 😀 "))
{
    QString text;
    while (text.size() < units)
        text += pattern;
    text.truncate(units);
    if (text.at(text.size() - 1).isHighSurrogate())
        text[text.size() - 1] = QLatin1Char('x');
    return text;
}

QString shown(const QList<QStringList>& rows)
{
    QStringList out;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row)
            cells << (cell.size() > 40 ? QStringLiteral("%1...(%2)").arg(cell.left(20)).arg(cell.size())
                                       : cell);
        out << cells.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('\n'));
}

// The rows of the open result read in blocks of `blockRows`, NULL as nullValue.
QList<QStringList> readInBlocks(ODBCRowBlock& block)
{
    QList<QStringList> out;
    while (block.getNextRow()) {
        QStringList row;
        for (int c = 1; c <= block.getColumnCount(); ++c) {
            size_t units = 0;
            const SQLWCHAR* p = block.getCell(c, &units);
            row << (p ? QString::fromUtf16(reinterpret_cast<const char16_t*>(p), qsizetype(units))
                      : nullValue);
        }
        out << row;
    }
    return out;
}

// The same rows read one by one with SQLGetData.
QList<QStringList> readOneByOne(ODBCStatement& st)
{
    QList<QStringList> out;
    SQLSMALLINT columns = 0;
    if (!ODBCSucceeded(st.getNumResultCols(&columns)))
        return out;
    while (ODBCSucceeded(st.getFetch())) {
        QStringList row;
        for (int c = 1; c <= columns; ++c) {
            bool isNull = false;
            size_t units = 0;
            const SQLWCHAR* p = st.getWideData(c, -1, &isNull, &units);
            row << (isNull ? nullValue
                           : QString::fromUtf16(reinterpret_cast<const char16_t*>(p), qsizetype(units)));
        }
        out << row;
    }
    return out;
}

} // namespace

class TestOdbcRowBlock : public QObject
{
    Q_OBJECT

private slots:
    void valuesArriveWhole_data();
    void valuesArriveWhole();
};

void TestOdbcRowBlock::valuesArriveWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("blockRows");

    QStringList shortOnes;
    for (int i = 0; i < 129; ++i)
        shortOnes << QStringLiteral("v%1").arg(i);
    QStringList manyLong;
    for (int i = 0; i < 30; ++i)
        manyLong << longText(600 + i);
    const QList<std::tuple<const char*, QStringList, int>> cases {
        {"no rows", {}, 4},
        {"a block", shortOnes.mid(0, 4), 4},
        {"a block and one", shortOnes.mid(0, 5), 4},
        {"a default block and one", shortOnes, int(ODBCRowBlock::defaultRows)},
        {"NULLs and empty texts", {nullValue, "", "x", nullValue, "", nullValue}, 4},
        {"non-ASCII", {"Grüße", "漢字テスト 한국어", "emoji 😀👍🏽 and 𝄞", "ä", "😀"}, 4},
        // The body's buffer holds 255 units: longer values in a block's middle and at its start.
        {"longer than the buffer",
            {"a", longText(300), "c", longText(257), longText(255), longText(256), "", nullValue,
                longText(1000), "z"},
            4},
        // ASCII takes fewer bytes in UTF-8 than in UTF-16: a driver that gives the length of the
        // wrong one for a cut value must not pass for one that fits.
        {"ASCII longer than the buffer",
            {longText(300, "abcdefgh "), "b", longText(257, "xyz "), longText(511, "q")}, 4},
        {"longer than a block holds", {longText(5000), "x", longText(100000), nullValue, longText(4100), "y"},
            4},
        {"many long ones", manyLong, 4},
        {"long ones in a default block", manyLong, int(ODBCRowBlock::defaultRows)},
    };
    for (const char* kind : {"pg", "maria", "sqlite"}) {
        for (const auto& [name, values, blockRows] : cases)
            QTest::addRow("%s: %s", kind, name) << QString::fromLatin1(kind) << values << blockRows;
    }
}

void TestOdbcRowBlock::valuesArriveWhole()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, values);
    QFETCH(int, blockRows);
    VT_REQUIRE_DATA_SOURCE(ds, kind);
    CONNECT(s, ds);
    ODBCStatement st(s.con);
    exec(st, QStringLiteral("DROP TABLE IF EXISTS vt_block"));
    st.getMessages()->doClear();
    const QString type = kind == QLatin1String("maria") ? QStringLiteral("LONGTEXT") : QStringLiteral("TEXT");
    EXEC(st,
        QStringLiteral("CREATE TABLE vt_block (id INTEGER PRIMARY KEY, body %1, tag VARCHAR(10))").arg(type));
    std::vector<SQLWCHAR> insert
        = wide(QStringLiteral("INSERT INTO vt_block (id, body, tag) VALUES (?, ?, ?)"));
    QVERIFY2(ODBCSucceeded(st.doPrepare(insert.data(), SQL_NTS)), qPrintable(messageText(&st)));
    QList<QStringList> expected;
    for (int i = 0; i < values.size(); ++i) {
        SQLINTEGER id = i + 1;
        const bool isNull = values.at(i) == nullValue;
        std::vector<SQLWCHAR> body = wide(isNull ? QString() : values.at(i));
        const QString tagText = QStringLiteral("t%1").arg(i + 1);
        std::vector<SQLWCHAR> tag = wide(tagText);
        SQLLEN bodyIndicator = isNull ? SQL_NULL_DATA : 0;
        SQLLEN tagIndicator = 0;
        QVERIFY(st.doInputBind(1, &id));
        QVERIFY(st.doInputBind(2, reinterpret_cast<SQLCHAR*>(body.data()),
            isNull ? 0 : int((body.size() - 1) * sizeof(SQLWCHAR)), &bodyIndicator));
        QVERIFY(st.doInputBind(3, reinterpret_cast<SQLCHAR*>(tag.data()),
            int((tag.size() - 1) * sizeof(SQLWCHAR)), &tagIndicator));
        QVERIFY2(ODBCSucceeded(st.getExecute()), qPrintable(messageText(&st)));
        expected << QStringList {QString::number(i + 1), values.at(i), tagText};
    }
    const QString select = QStringLiteral("SELECT id, body, tag FROM vt_block ORDER BY id");

    ODBCStatement query(s.con);
    ODBCRowBlock::prepareStatement(&query);
    EXEC(query, select);
    QList<QStringList> read;
    {
        ODBCRowBlock block(&query, size_t(blockRows));
        read = readInBlocks(block);
        QVERIFY2(!block.getFailed(), qPrintable(messageText(&query)));
        // None of the three drivers refuses row arrays.
        // MariaDB's driver reads past its buffer on a cut bound value: its rows come value by value.
        QVERIFY(values.isEmpty() || block.getInBlocks() == (kind != QLatin1String("maria")));
        QCOMPARE(block.getColumnCount(), 3);
    }
    QVERIFY2(read == expected, qPrintable(shown(read) + "\n---\n" + shown(expected)));
    // The truncations that the block reading mends are nobody's business.
    QVERIFY2(messageText(&query).isEmpty(), qPrintable(messageText(&query)));

    // The statement reads row by row again, and gives the same rows that way.
    EXEC(query, select);
    const QList<QStringList> oneByOne = readOneByOne(query);
    QVERIFY2(oneByOne == expected, qPrintable(shown(oneByOne)));
    QVERIFY2(messageText(&query).isEmpty(), qPrintable(messageText(&query)));
}

VT_TEST_MAIN_CORE(TestOdbcRowBlock)
#include "tst_odbcrowblock.moc"
