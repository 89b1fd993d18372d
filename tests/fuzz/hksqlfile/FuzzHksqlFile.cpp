// Fuzz target of the SQL shell's statement files: an input is written to a file that is read as
// "-f" reads it (the encoding its byte-order mark names, else UTF-8), line by line; the lines are
// checked for UTF-8 and collected into statements cut at ";" as PostgreSQL's client reads them
// (quotes, comments, dollar quotes), each then laid out as the shell's output does (terminal columns, a cut
// field, a value cut with its mark, HTML, string literals, numbers and the
// query that reads PostgreSQL's values as text).
#include "FuzzInputFile.h"
#include "FuzzTarget.h"
#include "ISQLCollector.h"
#include "ISQLInput.h"
#include "ISQLText.h"
#include "ISQLValueText.h"
#include "utf8.h"

#include <QFile>

using namespace isqltext;

int vtFuzzOne(const uint8_t* data, size_t size)
{
    const QString fileName = vtFuzzInputFile(QStringLiteral("fuzz.sql"), data, size);
    ISQLInput input;
    std::string reason;
    if (fileName.isEmpty() || !input.setEncoding("UTF-8")
        || !input.openFile(QFile::encodeName(fileName).constData(), &reason))
        return 0;

    ISQLCollector collector(";", SQLSplitter::getSyntax(QStringLiteral("PG/SQL")));
    std::string out;
    ISQLValueText literals(ISQLValueText::Product::MySQL);
    literals.setBackslashEscapes(true);
    const auto run = [&out, &literals](const std::string& statement) {
        out.clear();
        displayWidth(statement);
        appendField(&out, statement, 20);
        appendPadded(&out, statement, 10);
        appendHTML(&out, statement);
        appendCell(&out, statement, 10, 5);
        literals.appendStringLiteral(&out, statement, "'");
        literals.appendBytes(&out, statement);
        ISQLValueText::getIsNumber(statement);
        ISQLValueText::getSQLiteReal(statement);
        ISQLValueText::getTextQuery(statement, {true, false});
        std::string cut = statement;
        cutText(&cut, cut.size() / 2);
    };
    std::string line;
    while (input.readLine(&line)) {
        unsigned char code = 0;
        bool terminated = false;
        if (isUTF8String(line.c_str(), &code) && !line.empty())
            terminated = collector.doCollect(line, run);
        if (terminated)
            collector.doDropPending();
        line.clear();
    }
    return 0;
}
