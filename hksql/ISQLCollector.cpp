#include "ISQLCollector.h"

#include <QStringList>

namespace {

QChar firstCharacter(const std::string& string)
{
    const QString text = QString::fromUtf8(string.data(), qsizetype(string.size()));
    return text.isEmpty() ? QChar() : text.at(0);
}

} // namespace

ISQLCollector::ISQLCollector(const std::string& stringTerminator, int nSyntax)
    : splitter(nSyntax, firstCharacter(stringTerminator))
{ }

bool ISQLCollector::doCollect(
    const std::string& stringLine, const std::function<void(const std::string&)>& run)
{
    // A line is read with its line end, so that what it leaves open or begun goes on in the next.
    QString line = QString::fromUtf8(stringLine.data(), qsizetype(stringLine.size()));
    if (!line.endsWith(u'\n'))
        line.append(u'\n');
    QStringList statements;
    splitter.doRead(line, statements);
    for (const QString& statement : std::as_const(statements)) {
        if (!statement.trimmed().isEmpty())
            run(statement.toStdString());
    }
    return !statements.isEmpty();
}
