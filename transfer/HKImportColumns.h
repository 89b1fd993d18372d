// The columns of a data-import pair's target table as its data source describes them, and what
// each can hold. The source gives every value whole (exact numerics, dates and times as their
// text, binary floating-point numbers as doubles, see OdixSqlResult); doConvert puts each value
// into the form in which its target column takes it as it is, and refuses a value that the
// column would change on the way in without an error of its own:
// - an exact number with more digits before or after the point than a NUMERIC/DECIMAL column
//   keeps (both servers round the decimals silently), or with decimals for an integer column;
// - a number that a binary floating-point column (REAL, FLOAT, DOUBLE) does not read back the same;
// - a time or timestamp with more decimals of a second than the column keeps, a time zone for a
//   column without one, a time of day for a DATE column;
// - on SQLite, a decimal number that its numeric columns would keep to 15 digits only;
// - on PostgreSQL and SQLite, a text with a NUL character (PostgreSQL holds none in a text, and
//   both drivers would cut the text there).
// Values the servers refuse themselves (texts too long, numbers out of range, malformed dates)
// are left to them. Without a description (the table cannot be read) every value goes as it is.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;

class HKImportColumns
{
    Q_DECLARE_TR_FUNCTIONS(HKImportColumns)

public:
    // Reads the description of the columns `quotedNames` (as they stand in SQL) of the table
    // `quotedTable` through the database (on an Odix connection's session, in the calling thread),
    // whose connection is connected to `product` (the driver's DBMS name); false when the table
    // cannot be read.
    bool doDescribe(const QSqlDatabase& database, const QString& product, const QString& quotedTable,
        const QStringList& quotedNames);

    // Puts each value of the row into the form in which it goes to its column; false when a
    // column cannot hold its value as it is, with the column's position (from 0) and the reason.
    bool doConvert(QVariantList& row, int* column, QString* reason) const;

    // A column's description as it is given in messages ("numeric(20,6)", "timestamp(3)").
    QString getShownType(int column) const;

    // A decimal number in lowest terms: the digits without leading or trailing zeros (empty for
    // zero) times ten to `exponent`. Exposed for the tests.
    struct Decimal
    {
        bool valid = false;
        bool negative = false;
        QString digits;
        int exponent = 0;
        bool operator==(const Decimal& other) const;
        // Digits before and after the point.
        int getIntegerDigits() const;
        int getFractionDigits() const;
    };
    // The number of a text like "-12.50", "1E+3" or ".5"; invalid for any other text.
    static Decimal getDecimal(const QString& text);
    // The shortest text that reads back as the same double (or float): "0.1", "5e-324", "NaN".
    static QString getShortest(double value);
    static QString getShortest(float value);

private:
    enum class Kind
    {
        Other,
        Integer,
        Exact, // NUMERIC, DECIMAL
        Double, // binary floating point
        Float, // binary floating point of single precision
        Text,
        Date,
        Time,
        Timestamp
    };
    struct Column
    {
        Kind kind = Kind::Other;
        QString typeName;
        qint64 size = 0;
        int digits = 0;
        bool unconstrained = false; // an exact numeric without precision and scale
        bool zoned = false; // a time or timestamp with time zone
    };

    bool doConvertValue(const Column& column, QVariant& value, QString* reason) const;
    bool doConvertNumber(const Column& column, const Decimal& number, QVariant& value, QString* reason) const;
    bool doCheckTemporal(const Column& column, const QString& text, QString* reason) const;
    void doReadUnconstrained(const QSqlDatabase& database, const QString& quotedTable, const QStringList& names);

    QList<Column> columns;
    bool sqlite = false;
    bool postgres = false;
};
