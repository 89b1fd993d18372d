// The text result area of the SQL editor: shows the rows of an Odix statement's result (a catalog
// call's, as the statement announces them with signalResults) as a grid, an HTML table, padded
// text or delimited text, at most a given number of rows, optionally with the column names as
// the first row.
#pragma once

#include <QWidget>

class OdixStatement;
class QPlainTextEdit;
class QStackedWidget;
class QTableWidget;
class QTextBrowser;

class FGWSQLResultArea : public QWidget
{
    Q_OBJECT
public:
    enum enumResultFormats
    {
        formatGrid = 0,
        formatHTML = 1,
        formatText = 2,
        formatDelimited = 3
    };

    explicit FGWSQLResultArea(QWidget* parent = nullptr, const char* name = nullptr);

    int getResultFormat() const { return nResultFormat; }
    void setResultFormat(int format);
    // Rows shown at most; 0 or less: all.
    int getMaxRows() const { return nMaxRows; }
    void setMaxRows(int rows) { nMaxRows = rows; }
    bool getFirstRowAsNames() const { return bFirstRowAsNames; }
    void setFirstRowAsNames(bool b) { bFirstRowAsNames = b; }
    QString getDelimiter() const { return stringDelimiter; }
    void setDelimiter(const QString& delimiter) { stringDelimiter = delimiter; }

    // What the area shows as plain text (the grid's cells tab-separated), for copying and tests.
    QString getText() const;

public slots:
    // Reads the statement's rows (up to the maximum) and shows them.
    void slotResult(OdixStatement* pstatement);
    void slotClear();

signals:
    void signalMessage(const QString& severity, const QString& text);

private:
    QStackedWidget* pstack;
    QTableWidget* ptableGrid;
    QTextBrowser* pbrowserHTML;
    QPlainTextEdit* ptextPlain;
    int nResultFormat = formatGrid;
    int nMaxRows = 1000;
    bool bFirstRowAsNames = true;
    QString stringDelimiter = QStringLiteral(",");
};
