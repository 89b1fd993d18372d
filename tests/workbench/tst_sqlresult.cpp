// The result of a select as the SQL editor keeps and shows it: the result source's block store
// and its events, the grid's display texts, colours, sorting and copy, the typed cell editors,
// and the four exports against golden files.
#include "ModalSeam.h"
#include "ResultFixture.h"
#include "SQLImageViewer.h"
#include "SQLLineEdit.h"
#include "SQLTable.h"
#include "SQLTableDelegate.h"
#include "SQLTableExport.h"
#include "SQLTableModel.h"
#include "SQLTextViewer.h"
#include "SQLThreadSource.h"
#include "SQLValueText.h"
#include "SmallDisk.h"
#include "TextEditor.h"
#include "VtTest.h"

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>

using namespace resultfixture;

namespace {

// Builds a variant that knows its type and yet holds no value: isValid() is true and isNull() is
// true. This is how the cases spell a typed NULL; a plain QVariant() is invalid instead and is
// tested apart.
QVariant nullOf(QMetaType::Type type)
{
    return QVariant(QMetaType(type));
}

// A result with quotes, "<&>", line feeds, NULL, long text and binary values.
void fillSpecial(SQLThreadSource& source)
{
    // 24 bytes lie above the 20 from which the grid paints "[BINARY]", so an export that took the
    // painted text instead of the value would differ from its golden file.
    QByteArray big(24, '\0');
    // The largest factor is 23 * 11 = 253, so the values stay within one byte and differ from one
    // another, with bytes both below and above 127.
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 11);
    // The golden files are made from exactly these rows and headings, so a change here needs the
    // files written anew and, if the number of rows changes, the count of 5 in
    // exportsMatchTheirGoldenFiles. Row 2 has typed NULLs, while the empty binary of row 4 and the
    // empty text of row 5 are values, which keeps the two kinds apart in one result.
    fill(source,
        {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("COUNT(*)"), QStringLiteral("DATA")},
        {
            {1, QStringLiteral("say \"hi\", twice"), 3, QByteArray::fromHex("01AB")},
            {2, QStringLiteral("<&> and 'single'"), nullOf(QMetaType::Int), nullOf(QMetaType::QByteArray)},
            {3, QStringLiteral("line\nfeed\tand\\tab"), 0, big},
            {4, QString(QStringLiteral("long text with ü and € ")).repeated(3), -7, QByteArray()},
            {5, QString(QLatin1String("")), 12, nullOf(QMetaType::QByteArray)},
        });
}

// Runs the export into memory, so the cases can compare bytes without a file or a dialog. A caller
// that needs the row count or the partial flag passes an outcome; the others leave it null.
QByteArray exportBytes(
    const SQLTableModel& model, SQLTableExport::Format format, SQLTableExport::Outcome* outcome = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const SQLTableExport::Outcome o = SQLTableExport::doWrite(model, format, &buffer);
    if (outcome)
        *outcome = o;
    return buffer.data();
}

// The path leads into the source tree, not the build folder, so a run that rewrites the golden
// files changes the sources themselves.
QString fixture(const QString& name)
{
    return vttest::sourceDir() + QStringLiteral("/tests/workbench/fixtures/exports/") + name;
}

} // namespace

// Qt Test runs each private slot as a case and calls a slot named with _data first to fill the
// table its partner fetches from. The class has no members, so nothing is carried from one case to
// the next through it; the clipboard is shared by the whole application, and the cases that read
// it copy to it first.
class TestSqlResult : public QObject
{
    Q_OBJECT

private slots:
    // A source that has seen no header already reports a full block of 4096 by 100, with cells
    // that exist but hold invalid variants. Clearing takes it down to 0 by 0, not back to that
    // first state.
    void newSourceHasOneEmptyBlock()
    {
        SQLThreadSource source;
        QCOMPARE(source.numRows(), 4096);
        QCOMPARE(source.numCols(), 100);
        // Row 4095 and column 99 are the last corner of the block, so this also checks that the
        // far end can be read.
        QVERIFY(!source.cell(4095, 99)->isValid());
        source.clearContents();
        QCOMPARE(source.numRows(), 0);
        QCOMPARE(source.numCols(), 0);
    }

    void pageBeyondTheBlocksAddsThem()
    {
        SQLThreadSource source;
        sendHeader(source, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // The spy is set up after the header, so signals the header causes are not in the count of
        // 2 below.
        QSignalSpy changed(&source, &SQLDataSource::dataChanged);
        // The second argument is the row the page starts at: five rows from 8192 fill 8192 to
        // 8196, and no page was sent for the rows before them.
        sendPage(source, 8192, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}});
        QCOMPARE(changed.count(), 2);
        // The count of rows lags behind the cells: it says 8192 although the page reached row
        // 8196, which the next line reads. It becomes exact when sendRows tells the total, 8192 +
        // 5 = 8197.
        QCOMPARE(source.numRows(), 8192);
        QCOMPARE(source.cell(8196, 2)->toInt(), 15);
        QVERIFY(!source.cell(8197, 0)->isValid());
        sendRows(source, 8197, true);
        QCOMPARE(source.numRows(), 8197);
        QVERIFY(source.getIsComplete());
    }

    // Goes past the first block both ways: 150 columns against 100, and 4100 rows against 4096, so
    // that rows 4096 to 4099 fall behind the first 4096. Each cell holds its own column number, so
    // a cell found with a wrong row width would show another number.
    void wideResultsGetTheirOwnBlock()
    {
        SQLThreadSource source;
        QStringList names;
        QVariantList row;
        for (int c = 0; c < 150; ++c) {
            names << QStringLiteral("C%1").arg(c);
            row << c;
        }
        QList<QVariantList> rows;
        for (int r = 0; r < 4100; ++r)
            rows << row;
        fill(source, names, rows);
        QCOMPARE(source.numCols(), 150);
        QCOMPARE(source.cell(4099, 149)->toInt(), 149);
        // Row 4095 is the last one before the 4096 limit and row 4099 the last of the result, so
        // both sides of the border are read.
        QCOMPARE(source.cell(4095, 0)->toInt(), 0);
    }

    void swapRowsAndClear()
    {
        SQLThreadSource source;
        fill(source, {QStringLiteral("A"), QStringLiteral("B")},
            {{1, QStringLiteral("x")}, {2, QStringLiteral("y")}});
        // A row swapped with itself must keep its values, which an exchange that moves them out
        // first could lose. It is tried before the real swaps so that the row still has its first
        // contents.
        source.swapRows(0, 0);
        QCOMPARE(source.cell(0, 1)->toString(), QStringLiteral("x"));
        source.swapRows(0, 1);
        QCOMPARE(source.cell(0, 0)->toInt(), 2);
        // The same swap again must restore the first order.
        source.swapRows(0, 1);
        QCOMPARE(source.cell(0, 0)->toInt(), 1);
    }

    // Only a count of 1 takes the singular, so 0 reads "0 rows". Seconds are given to six
    // significant digits without trailing zeros: 0.1234567 becomes 0.123457 and 1.5 stays 1.5. The
    // texts are compared letter for letter.
    void statusTexts_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("status");
        QTest::newRow("one") << 1 << 0.25 << "1 row retrived in 0.25 s";
        QTest::newRow("none") << 0 << 1.5 << "0 rows retrived in 1.5 s";
        QTest::newRow("many") << 30 << 0.1234567 << "30 rows retrived in 0.123457 s";
    }
    void statusTexts()
    {
        QFETCH(int, rows);
        QFETCH(double, seconds);
        QFETCH(QString, status);
        SQLThreadSource source;
        QSignalSpy spy(&source, &SQLDataSource::updateStatusAboutData);
        // The semaphore starts with one permit, which is taken at once, so none is free when the
        // event is sent. One free permit at the end therefore means the delivery released it, as
        // the event is still alive at that point and its destructor cannot have done so.
        auto semaphore = std::make_shared<QSemaphore>(1);
        semaphore->acquire();
        TimeEvent event(rows, seconds, semaphore);
        QCoreApplication::sendEvent(&source, &event);
        // value() gives an empty default when no signal came, so a missing signal fails the
        // comparison instead of reading outside the list.
        QCOMPARE(spy.value(0).value(0).toString(), status);
        QCOMPARE(semaphore->available(), 1);
    }

    void informationAboutRowsChangesTheTransaction()
    {
        SQLThreadSource source;
        // Both connections write into one list, because the order between the two signals matters
        // and two separate spies would not show it.
        QStringList order;
        connect(&source, &SQLDataSource::transactionStatusChanged, this,
            [&]() { order << QStringLiteral("tx"); });
        connect(&source, &SQLDataSource::updateStatusAboutData, this, [&](const QString& s) { order << s; });
        SQLInformationEvent executing(QStringLiteral("Executing sql ..."));
        QCoreApplication::sendEvent(&source, &executing);
        // The odd blanks and capitals are deliberate: the status comes out trimmed, with runs of
        // blanks made one and the letters' case kept, as "3 ROWS affected". The transaction signal
        // is expected before that text and after the first one.
        SQLInformationEvent affected(QStringLiteral("  3   ROWS affected "));
        QCoreApplication::sendEvent(&source, &affected);
        QCOMPARE(order, QStringList({"Executing sql ...", "tx", "3 ROWS affected"}));
    }

    // The rows stand on both sides of the limits: 40 characters are shown and 41 become "[TEXT]",
    // 19 bytes are shown as 38 digits and 20 become "[BINARY]". The last column says whether the
    // cell has the yellow background of a NULL.
    void displayTexts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("yellow");
        QTest::newRow("40 chars") << QVariant(QString(40, QLatin1Char('a'))) << QString(40, QLatin1Char('a'))
                                  << false;
        QTest::newRow("41 chars") << QVariant(QString(41, QLatin1Char('a'))) << "[TEXT]" << false;
        // Replacing each of 19 letters by "AB" spells out the 38 digits expected for 19 bytes of
        // 0xAB.
        QTest::newRow("19 bytes") << QVariant(QByteArray(19, '\xab'))
                                  << QString(19, QLatin1Char('x')).replace("x", "AB") << false;
        QTest::newRow("20 bytes") << QVariant(QByteArray(20, '\1')) << "[BINARY]" << false;
        QTest::newRow("3 bytes") << QVariant(QByteArray::fromHex("0010ff")) << "0010FF" << false;
        // An empty binary value is a value: empty, not NULL.
        QTest::newRow("empty bytes") << QVariant(QByteArray()) << "" << false;
        // The expected text is a null QString, not an empty one, since displayTexts compares that
        // difference too.
        QTest::newRow("null bytes") << nullOf(QMetaType::QByteArray) << QString() << true;
        // A QString made from an empty literal is empty but not null, so it stands for an empty
        // text in the database and stays without the yellow background.
        QTest::newRow("empty text") << QVariant(QString(QLatin1String(""))) << "" << false;
        QTest::newRow("null int") << nullOf(QMetaType::Int) << QString() << true;
        // An invalid variant, as in a cell that was never filled, is shown like a NULL.
        QTest::newRow("invalid") << QVariant() << QString() << true;
    }
    void displayTexts()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(bool, yellow);
        SQLThreadSource source;
        fill(source, {QStringLiteral("V")}, {{value}});
        SQLTableModel model(&source);
        const QModelIndex index = model.index(0, 0);
        QCOMPARE(index.data().toString(), text);
        // QCOMPARE takes a null QString and an empty one as equal, so whether the text is null has
        // to be compared by itself; without this line a NULL shown as an empty text would pass.
        QCOMPARE(index.data().toString().isNull(), text.isNull());
        // A cell without a background gives an invalid colour here, which differs from the yellow,
        // so the same line covers both outcomes.
        QCOMPARE(index.data(Qt::BackgroundRole).value<QColor>() == QColor(255, 255, 200), yellow);
    }

    // The two rows with the number 2 differ in their text, "Zulu" and then "Alpha", which makes
    // their order after a sort visible. Each sort starts from the order the one before it left, so
    // the steps cannot be rearranged without changing the expected lists.
    void sortIsTypedAndStable()
    {
        SQLThreadSource source;
        fill(source, {QStringLiteral("N"), QStringLiteral("T"), QStringLiteral("B")},
            {{10, QStringLiteral("beta"), true}, {2, QStringLiteral("Zulu"), false},
                {33, QStringLiteral("alpha"), true}, {2, QStringLiteral("Alpha"), false}});
        SQLTableModel model(&source);
        const auto column = [&](int c) {
            QStringList out;
            for (int r = 0; r < model.rowCount(); ++r)
                out << model.index(r, c).data().toString();
            return out;
        };
        model.sort(0, Qt::AscendingOrder);
        // Compared as text, "10" would come before "2"; by number it follows both of them.
        QCOMPARE(column(0), QStringList({"2", "2", "10", "33"}));
        // Zulu stays ahead of Alpha because the rows with equal numbers keep the order they had,
        // although their texts would order them the other way.
        QCOMPARE(column(1), QStringList({"Zulu", "Alpha", "beta", "alpha"}));
        model.sort(0, Qt::DescendingOrder);
        QCOMPARE(column(0), QStringList({"33", "10", "2", "2"}));
        model.sort(1, Qt::AscendingOrder);
        // Texts are compared by character code, so the capitals of Alpha and Zulu come before the
        // small letters of alpha and beta.
        QCOMPARE(column(1), QStringList({"Alpha", "Zulu", "alpha", "beta"}));
        // Values the comparison does not order keep their order both ways.
        model.sort(2, Qt::DescendingOrder);
        // After the sort by text the flags read false, false, true, true. A descending sort that
        // compared them would bring alpha and beta to the top, so an unchanged list shows that
        // they are not compared.
        QCOMPARE(column(1), QStringList({"Alpha", "Zulu", "alpha", "beta"}));
        // Rows that arrive later follow the sorted ones.
        sendPage(source, 4, {{1, QStringLiteral("late"), false}});
        sendRows(source, 5, true);
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.index(4, 1).data().toString(), QStringLiteral("late"));
    }

    // A time column of MySQL holds times of day and the texts of times that are none (beyond a
    // day, below zero): it sorts by the time, NULLs first.
    // Values as servers write them, sorted by what they say: times of day and MySQL's times beyond
    // a day, numbers with their infinities and NaN, dates and timestamps with eras, offsets and
    // infinities, binary values by their bytes.
    void sortsServerTexts_data()
    {
        // The order is carried as an int and given to the source with the header, as it is the
        // column, not the single value, that decides how texts are read for sorting.
        QTest::addColumn<int>("order");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("ascending");
        const QVariant null = nullOf(QMetaType::QString);
        // The expected text of a time is made by the same QVariant conversion, so the lists do not
        // depend on how Qt writes a QTime.
        const auto shown = [](const QTime& time) { return QVariant(time).toString(); };
        // The column mixes QTime values with texts. The sign covers the whole time, fraction
        // included, so -00:00:01.5 comes before -00:00:01, and 24:00:00 follows 23:59:59 although
        // one is a text and the other a QTime.
        QTest::newRow("times beyond a day")
            << int(SQLDataSource::ByType)
            << QVariantList {QTime(12, 34, 56), "838:59:59", QVariant(QMetaType(QMetaType::QTime)), "-00:00:01.5",
                   QTime(0, 0, 0), "-838:59:59", "24:00:00", "-00:00:01", QTime(23, 59, 59)}
            << QStringList {QString(), "-838:59:59", "-00:00:01.5", "-00:00:01", shown(QTime(0, 0, 0)),
                   shown(QTime(12, 34, 56)), shown(QTime(23, 59, 59)), "24:00:00", "838:59:59"};
        // Exponents are read, so 1e+300 follows 12, and the largest finite value follows that. NaN
        // comes after the numbers, and a text that is no number, "t", after NaN.
        QTest::newRow("numbers") << int(SQLDataSource::ByNumber)
                                 << QVariantList {"NaN", "1e+300", "t", "-Inf", "0.1", null,
                                        "1.79769313486232e+308", "12", "-1e300", "-0.5"}
                                 << QStringList {QString(), "-Inf", "-1e300", "-0.5", "0.1", "12", "1e+300",
                                        "1.79769313486232e+308", "NaN", "t"};
        // Offsets are applied before comparing: 2000-01-01 00:00:00+05:30 is 18:30 UTC on the day
        // before, so it precedes 20:00:00+00, while 23:59:59.999999-00:30 is 00:29:59.999999 UTC
        // on the next day and follows it. Years BC run backwards, 4713 before 44, the zero date
        // falls between them and year 1, and a text that is no date ends up behind infinity.
        QTest::newRow("dates and timestamps")
            << int(SQLDataSource::ByDateTime)
            << QVariantList {"2000-01-01 00:00:00+05:30", "notadate", "infinity", "4713-01-01 BC",
                   "1999-12-31 20:00:00+00", "0001-01-01", null, "-infinity", "5874897-12-31",
                   "0044-03-15 12:00:00+00 BC", "0000-00-00 00:00:00", "1999-12-31 23:59:59.999999-00:30",
                   "1800-01-01 00:00:00+05:53:28"}
            << QStringList {QString(), "-infinity", "4713-01-01 BC", "0044-03-15 12:00:00+00 BC",
                   "0000-00-00 00:00:00", "0001-01-01", "1800-01-01 00:00:00+05:53:28", "2000-01-01 00:00:00+05:30",
                   "1999-12-31 20:00:00+00", "1999-12-31 23:59:59.999999-00:30", "5874897-12-31", "infinity",
                   "notadate"};
        // Bytes compare as unsigned, so FF is the largest, where a signed comparison would put it
        // before 00. A shorter value comes before a longer one that begins with it, which puts the
        // empty value ahead of 00.
        QTest::newRow("bytes") << int(SQLDataSource::ByType)
                               << QVariantList {QByteArray::fromHex("0102"), QByteArray::fromHex("00"),
                                      nullOf(QMetaType::QByteArray), QByteArray::fromHex("ff"), QByteArray("")}
                               << QStringList {QString(), "", "00", "0102", "FF"};
    }

    void sortsServerTexts()
    {
        QFETCH(int, order);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, ascending);
        QList<QVariantList> rows;
        for (const QVariant& value : values)
            rows.append(QVariantList {value});
        SQLThreadSource source;
        // The braces hold the sort order of the single column; fill passes it on with the header.
        fill(source, {QStringLiteral("V")}, rows, {order});
        SQLTableModel model(&source);
        const auto column = [&]() {
            QStringList out;
            // The full text is read instead of the painted one, so the grid's markers for long
            // values cannot get into the comparison.
            for (int r = 0; r < model.rowCount(); ++r)
                out << model.getFullText(r, 0);
            return out;
        };
        model.sort(0, Qt::AscendingOrder);
        QCOMPARE(column(), ascending);
        model.sort(0, Qt::DescendingOrder);
        QStringList descending = ascending;
        // The plain reverse is right only because no list above holds two equal values; equal ones
        // keep their order in both directions, so a row added with a tie would fail here. It also
        // means that NULLs come last when descending.
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(column(), descending);
    }

    // Binary values in the form of their product's own client, whole wherever they leave the grid;
    // the grid paints 20 bytes and more as "[BINARY]".
    void binaryTexts_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // "00ff" repeated ten times is 40 digits, hence 20 bytes, exactly the size from which the
        // grid paints the marker.
        const QByteArray big = QByteArray::fromHex(QByteArray("00ff").repeated(10));
        // The forms differ in prefix and in the case of the digits: bare capitals, \x with small
        // letters, 0x with capitals, and X'...' with capitals. An empty value keeps its prefix or
        // quotes, except in the bare form, where nothing but the text not being null tells it from
        // a NULL.
        QTest::newRow("hexadecimal digits") << int(SQLValueText::HexDigits) << QByteArray::fromHex("00ff10")
                                            << "00FF10";
        QTest::newRow("hexadecimal digits, empty") << int(SQLValueText::HexDigits) << QByteArray("") << "";
        QTest::newRow("PostgreSQL") << int(SQLValueText::PostgreSQL) << QByteArray::fromHex("00ff10") << "\\x00ff10";
        QTest::newRow("PostgreSQL, empty") << int(SQLValueText::PostgreSQL) << QByteArray("") << "\\x";
        QTest::newRow("PostgreSQL, large") << int(SQLValueText::PostgreSQL) << big
                                           << "\\x" + QString::fromLatin1(big.toHex());
        QTest::newRow("MySQL") << int(SQLValueText::MySQL) << QByteArray::fromHex("00ff10") << "0x00FF10";
        QTest::newRow("MySQL, empty") << int(SQLValueText::MySQL) << QByteArray("") << "0x";
        QTest::newRow("SQLite") << int(SQLValueText::SQLite) << QByteArray::fromHex("00ff10") << "X'00FF10'";
        QTest::newRow("SQLite, empty") << int(SQLValueText::SQLite) << QByteArray("") << "X''";
    }

    void binaryTexts()
    {
        QFETCH(int, form);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        SQLThreadSource source;
        fill(source, {QStringLiteral("B")}, {{bytes}}, {}, form);
        SQLTable table(&source);
        QCOMPARE(table.getModel()->getFullText(0, 0), text);
        // Needed for the bare form, where the comparison above would also accept the null text of
        // a NULL.
        QVERIFY(!table.getModel()->getFullText(0, 0).isNull());
        // The marker depends on the number of bytes, not on the length of the text, so the longer
        // prefix of a form does not bring it on earlier.
        QCOMPARE(table.text(0, 0), bytes.size() >= SQLValueText::kMaxBinaryBytes ? QStringLiteral("[BINARY]") : text);
        table.selectAllRows();
        table.copy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\t") + text);
        // The heading line begins with an empty field above the row numbers. The expected field
        // goes through getTsvField, so this checks that the whole text gets to the file, whatever
        // quoting that form needs.
        QCOMPARE(exportBytes(*table.getModel(), SQLTableExport::TSV),
            QByteArray("\tB\n1\t") + SQLValueText::getTsvField(text).toUtf8());
    }

    // A large result sorted by numbers, by numbers written as text and by dates written as text
    // (each value's text read once for its key).
    void sortsALargeResult_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("numbers") << int(SQLDataSource::ByType);
        QTest::newRow("numbers as text") << int(SQLDataSource::ByNumber);
        QTest::newRow("dates as text") << int(SQLDataSource::ByDateTime);
    }

    void sortsALargeResult()
    {
        QFETCH(int, order);
        // Starting at year 1, the 200000 days end in year 548, so every date fits the four-digit
        // year of the format.
        const QDate first(1, 1, 1);
        // Gives the value that belongs at sorted position i, rising with i in each of the three
        // orders. It makes both the input and the expected result, so the two cannot drift apart.
        const auto make = [&](int i) {
            switch (order) {
            case SQLDataSource::ByNumber:
                // Shifting by 100000 makes half of the numbers negative, where the order of the
                // texts and that of the numbers differ most.
                return QVariant(QString::number(i - 100000));
            case SQLDataSource::ByDateTime:
                return QVariant(first.addDays(i).toString(QStringLiteral("yyyy-MM-dd")));
            default:
                return QVariant(i);
            }
        };
        SQLThreadSource source;
        sendHeader(source, {QStringLiteral("N")}, {order});
        QVector<QVariant> cells;
        const int n = 200000;
        // 7919 has no factor in common with 200000, so the remainders run through every number
        // from 0 to 199999 once, in mixed order. The largest product, 199999 * 7919, is about 1.58
        // billion and fits an int; above some 271000 rows it would overflow.
        for (int i = 0; i < n; ++i)
            cells.append(make((i * 7919) % n));
        // The cells are one flat list, which for a single column is one entry per row, and they
        // are moved in so that 200000 variants are not copied.
        PageEvent page(std::move(cells), 0, nullptr);
        QCoreApplication::sendEvent(&source, &page);
        sendRows(source, n, true);
        SQLTableModel model(&source);
        model.sort(0, Qt::AscendingOrder);
        // Looks at about 200 rows spread over the result. As each position has a single right
        // value, a misplaced stretch shows up without comparing them all.
        for (int r = 0; r < n; r += 997)
            QCOMPARE(model.index(r, 0).data().toString(), make(r).toString());
    }

    void copyNumbersTheRows()
    {
        SQLThreadSource source;
        fill(source, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
            {{1, QStringLiteral("a1"), QString(41, QLatin1Char('x'))},
                {2, QStringLiteral("a2"), nullOf(QMetaType::QString)},
                {3, QStringLiteral("a3"), QStringLiteral("c3")},
                {4, QStringLiteral("a4"), QStringLiteral("c4")}});
        SQLTable table(&source);
        // Selects rows 2 and 3, counted from 0, in the last two columns. The copied lines
        // therefore start with 3 and 4, counted from 1, and leave out column A.
        table.selectionModel()->select(QItemSelection(table.model()->index(2, 1), table.model()->index(3, 2)),
            QItemSelectionModel::Select);
        table.copy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3\ta3\tc3\n4\ta4\tc4"));
        table.selectAllRows();
        QVERIFY(table.getCopyAction()->isEnabled());
        table.copy();
        // The grid paints the long text as its marker; the copy carries it whole.
        QCOMPARE(table.text(0, 2), QStringLiteral("[TEXT]"));
        // Column A follows the row number, so the lines begin "1, 1" and "2, 2". The NULL in the
        // second row is copied as an empty field, and the tab before it stays, which keeps the
        // columns aligned when pasted.
        QCOMPARE(QApplication::clipboard()->text(),
            QStringLiteral("1\t1\ta1\t") + QString(41, QLatin1Char('x')) + QStringLiteral("\n2\t2\ta2\t\n3\t3\ta3\tc3\n4\t4\ta4\tc4"));
    }

    // The widths are exact pixels, for three characters and for 40, the longest text the grid
    // still paints in full.
    void columnWidths()
    {
        SQLThreadSource source;
        fill(source, {QStringLiteral("AB"), QStringLiteral("CD")},
            {{QStringLiteral("abc"), QString(40, QLatin1Char('y'))}});
        SQLTable table(&source);
        table.adjustAllColumns();
        QCOMPARE(table.columnWidth(0), 63);
        QCOMPARE(table.columnWidth(1), 360);
    }

    void contextMenuEntries()
    {
        SQLThreadSource source;
        SQLTable table(&source);
        QMenu* menu = table.getContextMenu();
        QCOMPARE(menu->objectName(), QStringLiteral("context_menu"));
        QStringList texts;
        // An entry with a submenu is read by the submenu's title, and a separator has an empty
        // text, which explains the empty strings in the expected list.
        for (QAction* action : menu->actions())
            texts << (action->menu() ? action->menu()->title() : action->text());
        QCOMPARE(texts, QStringList({"Clear", "&Export to", "", "Cut", "Copy", "Paste", "", "Select &All"}));
        QStringList exports;
        // The submenu is found by its position, the second entry. The order of the formats matters
        // beyond the looks: TSV is second here, and saveAs(1) is what writes TSV in the cases
        // below.
        for (QAction* action : menu->actions().at(1)->menu()->actions())
            exports << action->text();
        QCOMPARE(exports, QStringList({"CSV", "TSV", "HTML", "XML"}));
    }

    // The second column is the object name the editor must have. "SQLLineEdit" is looked up as a
    // class instead, and an empty name means that no editor may open. The text is compared where
    // the editor is a line edit or a combo box.
    void cellEditors_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("text");
        QTest::newRow("bool") << QVariant(true) << "qt_editor_bool"
                              << "True";
        QTest::newRow("int") << QVariant(-5) << "qt_editor_int"
                             << "-5";
        QTest::newRow("uint") << QVariant(7u) << "qt_editor_spinbox"
                              << "7";
        // 1 shifted by 40 is 1099511627776, more than 32 bits hold, so a detour through int would
        // show.
        QTest::newRow("longlong") << QVariant(qlonglong(1) << 40) << "qt_editor_double"
                                  << "1099511627776";
        QTest::newRow("double") << QVariant(2.5) << "qt_editor_double"
                                << "2.5";
        QTest::newRow("short text") << QVariant(QStringLiteral("abc")) << "qt_editor_string"
                                    << "abc";
        // The editor of a long value shows the marker, like the cell; the value itself is reached
        // through its button, as longTextOpensTheTextViewer does.
        QTest::newRow("long text") << QVariant(QString(41, QLatin1Char('t'))) << "SQLLineEdit"
                                   << "[TEXT]";
        QTest::newRow("small binary") << QVariant(QByteArray("\x01\x02")) << "qt_editor_string"
                                      << "0102";
        QTest::newRow("large binary") << QVariant(QByteArray(20, 'b')) << "SQLLineEdit"
                                      << "[BINARY]";
        QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << "qt_editor_double"
                              << "2024-02-29";
        QTest::newRow("time") << QVariant(QTime(13, 14, 15)) << "qt_editor_time"
                              << "";
        QTest::newRow("datetime") << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4)))
                                  << "qt_editor_datetime"
                                  << "";
        QTest::newRow("invalid") << QVariant() << ""
                                 << "";
    }
    void cellEditors()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, editor);
        QFETCH(QString, text);
        SQLThreadSource source;
        fill(source, {QStringLiteral("V")}, {{value}});
        SQLTable table(&source);
        table.resize(400, 200);
        table.show();
        // The click needs the window on the screen and laid out, or visualRect would not yet give
        // the place of the cell.
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QModelIndex index = table.model()->index(0, 0);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(index).center());
        // An editor the view registered for the index is taken first; failing that, it is sought
        // by object name among the children of the viewport.
        QWidget* w = table.indexWidget(index);
        if (!w)
            w = table.viewport()->findChild<QWidget*>(editor);
        if (editor.isEmpty()) {
            QVERIFY(!table.viewport()->findChild<QLineEdit*>());
            QVERIFY(!table.viewport()->findChild<SQLLineEdit*>());
            return;
        }
        if (editor == QLatin1String("SQLLineEdit")) {
            auto* edit = table.viewport()->findChild<SQLLineEdit*>();
            QVERIFY(edit);
            QCOMPARE(edit->getLineEdit()->text(), text);
            return;
        }
        QVERIFY2(w, qPrintable(editor));
        QCOMPARE(w->objectName(), editor);
        if (auto* line = qobject_cast<QLineEdit*>(w))
            QCOMPARE(line->text(), text);
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QCOMPARE(combo->currentText(), text);
            // Picks the first entry and commits it with Return. The cell held true before, and it
            // must read true after the editor has written its value back, so the first entry has
            // to stand for true.
            combo->setCurrentIndex(0);
            QTest::keyClick(combo, Qt::Key_Return);
            QCOMPARE(source.cell(0, 0)->toBool(), true);
        }
    }

    void exportsMatchTheirGoldenFiles_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("file");
        QTest::newRow("csv") << int(SQLTableExport::CSV) << "result.csv";
        QTest::newRow("tsv") << int(SQLTableExport::TSV) << "result.tsv";
        QTest::newRow("html") << int(SQLTableExport::HTML) << "result.html";
        QTest::newRow("xml") << int(SQLTableExport::XML) << "result.xml";
    }
    void exportsMatchTheirGoldenFiles()
    {
        QFETCH(int, format);
        QFETCH(QString, file);
        SQLThreadSource source;
        fillSpecial(source);
        SQLTableModel model(&source);
        SQLTableExport::Outcome outcome;
        const QByteArray bytes = exportBytes(model, SQLTableExport::Format(format), &outcome);
        QVERIFY(outcome.written);
        QVERIFY(!outcome.partial);
        QCOMPARE(outcome.rows, 5);
        // With this variable set the output becomes the new golden file before the comparison,
        // which then passes by itself; what changed has to be judged from the difference in the
        // source tree. The block also ends the life of the writing QFile, so its data is on disk
        // before the file is opened again for reading.
        if (qEnvironmentVariableIsSet("VT_SQLRESULT_BLESS")) {
            QFile out(fixture(file));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        QFile golden(fixture(file));
        QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
        QCOMPARE(QString::fromUtf8(bytes), QString::fromUtf8(golden.readAll()));
        // The XML must also parse, which equal bytes alone would not tell after the golden files
        // were rewritten. As COUNT(*) cannot be an element name, the element is called COUNT___
        // and the real heading is kept in its label attribute.
        if (format == SQLTableExport::XML) {
            QDomDocument doc;
            QVERIFY(doc.setContent(bytes));
            QCOMPARE(doc.documentElement()
                         .firstChildElement()
                         .elementsByTagName("COUNT___")
                         .at(0)
                         .toElement()
                         .attribute("label"),
                QStringLiteral("COUNT(*)"));
        }
    }

    void exportsFollowTheSortedOrder()
    {
        SQLThreadSource source;
        fill(source, {QStringLiteral("N")}, {{3}, {1}, {2}});
        SQLTableModel model(&source);
        model.sort(0, Qt::AscendingOrder);
        // The numbers in front belong to the sorted positions, not to the order of arrival: the
        // value 3 came first and is written as row 3. Lines are separated by line feeds, with none
        // after the last.
        QCOMPARE(exportBytes(model, SQLTableExport::TSV), QByteArray("\tN\n1\t1\n2\t2\n3\t3"));
    }

    void exportWhileLoadingWritesTheArrivedRows()
    {
        SQLThreadSource source;
        sendHeader(source, {QStringLiteral("N")});
        // The value in each row is its number counted from 1, so the last line of an export shows
        // directly where it stopped.
        const auto rowsFrom = [](int first, int count) {
            QList<QVariantList> rows;
            for (int r = first; r < first + count; ++r)
                rows << QVariantList {r + 1};
            return rows;
        };
        sendPage(source, 0, rowsFrom(0, 16));
        sendRows(source, 16, false);
        // Loading all rows: the grid grows a block at a time, ahead of the rows that arrived.
        sendPage(source, 16, rowsFrom(16, 1024));
        // The pages join without gaps: 16 + 1024 = 1040, 1040 + 3100 = 4140 and 4140 + 4100 =
        // 8240.
        sendPage(source, 1040, rowsFrom(1040, 3100));
        sendPage(source, 4140, rowsFrom(4140, 4100));
        SQLTableModel model(&source);
        // The model counts 16 + 8192 = 8208 rows while 8240 have arrived, so this time the arrived
        // rows are ahead of the count, and the export stops at the smaller number.
        QCOMPARE(model.rowCount(), 16 + 2 * 4096);
        QCOMPARE(source.getRowsLoaded(), 8240);
        SQLTableExport::Outcome outcome;
        QByteArray bytes = exportBytes(model, SQLTableExport::CSV, &outcome);
        QVERIFY(outcome.partial);
        QCOMPARE(outcome.rows, 8208);
        // One heading and 8208 rows make 8209 lines, with 8208 line feeds between them and none at
        // the end.
        QCOMPARE(bytes.count('\n'), 8208);
        QVERIFY(bytes.endsWith("\"8208\",\"8208\""));
        // Paged, not all loaded: the rows shown, said to be part of the result.
        sendRows(source, 8240, false);
        // The new total makes the remaining 32 rows count, so all 8240 arrived rows are written;
        // the export is still partial because the source was told that more may follow.
        bytes = exportBytes(model, SQLTableExport::TSV, &outcome);
        QVERIFY(outcome.partial);
        QCOMPARE(outcome.rows, 8240);
        // The same number with the flag set completes the result, and the partial mark goes
        // although not a single row was added.
        sendRows(source, 8240, true);
        bytes = exportBytes(model, SQLTableExport::TSV, &outcome);
        QVERIFY(!outcome.partial);
        QCOMPARE(outcome.rows, 8240);
    }

    void exportFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "/tmp/result"
                               << "/tmp/result.csv";
        QTest::newRow("dotted folder") << "/tmp/v1.2/result"
                                       << "/tmp/v1.2/result";
        // An extension the user typed is kept, even where it is not the one of the chosen format.
        QTest::newRow("own extension") << "/tmp/result.txt"
                                       << "/tmp/result.txt";
        QTest::newRow("trailing dot") << "/tmp/result."
                                      << "/tmp/result..csv";
    }
    void exportFileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(SQLTableExport::getFileName(name, SQLTableExport::CSV), file);
    }

    void exportFromTheGridAsksBeforeOverwriting()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.tsv"));
        QFile existing(file);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("keep");
        existing.close();
        SQLThreadSource source;
        fill(source, {QStringLiteral("N")}, {{1}});
        SQLTable table(&source);
        {
            // The name is given without an extension, so the question about overwriting has to be
            // about out.tsv, the name after the extension is added; asking about "out" would find
            // no file there. The two requests are the file dialog and that question.
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::file(dir.filePath(QStringLiteral("out"))));
            answers.push(ModalSeam::Answer::button(QMessageBox::No));
            table.saveAs(1);
            QCOMPARE(answers.requests().size(), 2);
        }
        QVERIFY(existing.open(QIODevice::ReadOnly));
        // A file opened for writing before the question was answered would already be empty here.
        QCOMPARE(existing.readAll(), QByteArray("keep"));
        existing.close();
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::file(dir.filePath(QStringLiteral("out"))));
            answers.push(ModalSeam::Answer::button(QMessageBox::Yes));
            table.saveAs(1);
            QCOMPARE(answers.requests().size(), 2);
        }
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("\tN\n1\t1"));
    }

    void exportToAnUnwritableFileIsReported()
    {
        SQLThreadSource source;
        fill(source, {QStringLiteral("N")}, {{1}});
        SQLTable table(&source);
        ModalSeam::ScriptedAnswers answers;
        // The folder does not exist, so opening fails whatever rights the user running the tests
        // has. There is no file to overwrite either, which makes the second request the error box.
        answers.push(ModalSeam::Answer::file(QStringLiteral("/nonexistent-folder/out.csv")));
        answers.push(ModalSeam::Answer::button(QMessageBox::Ok));
        table.saveAs(0);
        QCOMPARE(answers.requests().size(), 2);
        QCOMPARE(answers.requests().at(1).icon, QMessageBox::Critical);
    }

    // The grid's TSV export over an earlier one on a disk with one page less than it needs: the
    // reason is told, and the earlier file is left whole.
    void exportOnAFullDiskKeepsTheOldFile()
    {
        VT_SMALL_DISK_OR_SKIP(disk)
        const QString file = disk.filePath(QStringLiteral("out.tsv"));
        SQLThreadSource source;
        QList<QVariantList> rows;
        // 2000 rows give a file of more than 30000 bytes, checked below, so it covers several
        // pages of the disk and running out of space comes well into the writing.
        for (int i = 0; i < 2000; ++i)
            rows.append({i, QStringLiteral("row number %1").arg(i)});
        fill(source, {QStringLiteral("N"), QStringLiteral("TEXT")}, rows);
        SQLTable table(&source);
        const auto exportTsv = [&](ModalSeam::ScriptedAnswers& answers) {
            answers.push(ModalSeam::Answer::file(disk.filePath(QStringLiteral("out"))));
            // The overwrite question comes only when the file is there, and an answer pushed
            // without a question would be left for the next box. That is why the first export has
            // one request and the second has three: dialog, question and error.
            if (QFileInfo::exists(file))
                answers.push(ModalSeam::Answer::button(QMessageBox::Yes));
            table.saveAs(1);
        };
        {
            ModalSeam::ScriptedAnswers answers;
            exportTsv(answers);
            QCOMPARE(answers.requests().size(), 1);
        }
        QFile existing(file);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        const QByteArray old = existing.readAll();
        existing.close();
        QVERIFY(old.size() > 30000);

        // The second export writes the same rows and so needs the same number of bytes, which lets
        // the size of the first file set the room that is left.
        QVERIFY(disk.leaveRoomShortOf(old.size()));
        ModalSeam::ScriptedAnswers answers;
        exportTsv(answers);
        QCOMPARE(answers.requests().size(), 3);
        QCOMPARE(answers.requests().at(2).icon, QMessageBox::Critical);
        QCOMPARE(answers.requests().at(2).text,
            QStringLiteral("The file %1 cannot be written: No space left on device").arg(file));
        // Reading the file again shows that the new contents did not go straight into the old
        // file, since a write that failed halfway would have left it cut short.
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QVERIFY(existing.readAll() == old);
    }

    void longTextOpensTheTextViewer()
    {
        const QString text = QStringLiteral("Grüße, ŝtelo: ") + QString(60, QLatin1Char('z'));
        // The value is handed over in the constructor and the marker is set as text afterwards, so
        // the viewer has to show the value and not what the line edit displays. The letters
        // outside ASCII check that it arrives unchanged.
        SQLLineEdit edit(nullptr, QVariant(text), QStringLiteral("SQL"));
        edit.setText(QStringLiteral("[TEXT]"));
        edit.getButton()->click();
        auto* viewer = edit.findChild<SQLTextViewer*>();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Text Viewer"));
        QCOMPARE(viewer->getEditor()->text(), text);
        // A second click opens another viewer beside the first; both remain children of the edit,
        // and so are deleted with it.
        edit.getButton()->click();
        QCOMPARE(edit.findChildren<SQLTextViewer*>().size(), 2);
    }

    void binaryOpensTheImageViewer()
    {
        // A picture encoded in memory stands in for a binary column, and the unequal sides of 8 by
        // 6 would reveal a swapped width and height.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "PNG"));
        SQLLineEdit edit(nullptr, QVariant(png), QStringLiteral("SQL"));
        edit.getButton()->click();
        auto* viewer = edit.findChild<SQLImageViewer*>();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Image Viewer"));
        QCOMPARE(viewer->getLabel()->pixmap().size(), QSize(8, 6));
    }

    // The extension follows from the filter chosen in the dialog and is added to a name that has
    // none. An empty last column means that the folder must stay empty: with a filter for all
    // files and a bare name nothing is written.
    void viewersSaveWithTheKindsExtension_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("c++") << false << "C++ Files (*.cpp; *.C; *.cxx; *.cc; *.h; *.H)"
                             << "notes"
                             << "notes.c++";
        QTest::newRow("sql") << false << "SQL Scrips (*.sql; *.SQL)"
                             << "notes"
                             << "notes.sql";
        QTest::newRow("own extension") << false << "SQL Scrips (*.sql; *.SQL)"
                                       << "notes.txt"
                                       << "notes.txt";
        QTest::newRow("all") << false << "All Files (*)"
                             << "notes"
                             << "";
        QTest::newRow("jpeg") << true << "JPEG (*.jpeg)"
                              << "photo"
                              << "photo.jpeg";
        QTest::newRow("all images") << true << "All Files (*.*)"
                                    << "photo"
                                    << "";
    }
    void viewersSaveWithTheKindsExtension()
    {
        QFETCH(bool, image);
        QFETCH(QString, filter);
        QFETCH(QString, name);
        QFETCH(QString, written);
        QTemporaryDir dir;
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::blue);
        // Both viewers are held by their common base, whose save button is the one thing this case
        // uses, so one path serves text and pictures.
        std::unique_ptr<SQLFieldEditor> viewer;
        if (image)
            viewer.reset(new SQLImageViewer(nullptr, pixmap));
        else
            viewer.reset(new SQLTextViewer(nullptr, QStringLiteral("select 1;"), QStringLiteral("SQL")));
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::fileWithFilter(dir.filePath(name), filter));
        viewer->buttonSave->click();
        // A single request means the file dialog alone, with no message box after it, also where
        // nothing is written.
        QCOMPARE(answers.requests().size(), 1);
        // The whole listing is compared, so a file under a second name, such as one without the
        // extension, fails as well.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
            written.isEmpty() ? QStringList() : QStringList({written}));
    }

    void emptyPictureCannotBeSaved()
    {
        QTemporaryDir dir;
        // A null pixmap has nothing to encode, so saving fails after the name was chosen, and the
        // failure is told in a second box.
        SQLImageViewer viewer(nullptr, QPixmap());
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::fileWithFilter(
            dir.filePath(QStringLiteral("photo")), QStringLiteral("PNG  (*.png)")));
        answers.push(ModalSeam::Answer::button(QMessageBox::Ok));
        viewer.buttonSave->click();
        QCOMPARE(answers.requests().size(), 2);
        QCOMPARE(answers.requests().at(1).text, QStringLiteral("Image can not be saved! "));
    }

    // Each character a name cannot have becomes one underscore, so the three in "(*)" give three.
    // A leading digit is kept and gets an underscore in front, and an empty heading becomes a lone
    // underscore, as an element needs a name. Different headings can thus end in the same name.
    void xmlNames_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "NAME"
                               << "NAME";
        QTest::newRow("count") << "COUNT(*)"
                               << "COUNT___";
        QTest::newRow("digit") << "1st"
                               << "_1st";
        QTest::newRow("blank") << "first name"
                               << "first_name";
        QTest::newRow("empty") << ""
                               << "_";
    }
    void xmlNames()
    {
        QFETCH(QString, label);
        QFETCH(QString, name);
        QCOMPARE(SQLValueText::getXmlName(label), name);
    }
};

// The moc output is included after the class because the class, with its Q_OBJECT, is declared in
// this source and not in a header; without it the meta-object that the test slots are found
// through would be undefined.
VT_TEST_MAIN(TestSqlResult)
#include "tst_sqlresult.moc"
