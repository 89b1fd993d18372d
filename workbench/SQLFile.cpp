#include "SQLFile.h"

#include "MVCContainer.h"
#include "SQLConnection.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

SQLFile::SQLFile(MVCContainer* parent, const char* name)
    : MVCModelFile(parent, name)
{
    setHighlight(QStringLiteral("SQL"));
}

SQLFile::~SQLFile() = default;

void SQLFile::setSQL(const QString& text)
{
    stringSQL = text;
    emit signalChangedModification(false);
}

QString SQLFile::getSQL()
{
    return stringSQL;
}

SQLConnection* SQLFile::getConnection() const
{
    return qobject_cast<SQLConnection*>(getParent("SQLConnection"));
}

QString SQLFile::getFileSpec() const
{
    return tr("SQL (*.sql)");
}

QString SQLFile::getFileExtension() const
{
    return QStringLiteral(".sql");
}

bool SQLFile::doDataRead(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        doMessageBox(nullptr, QStringLiteral("WARNING"), QStringLiteral("Model View SQL"),
            tr("Could not open ") + fileName);
        setSQL(QString());
        return false;
    }
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::System);
    setSQL(stream.readAll());
    setLoaded(true);
    return true;
}

bool SQLFile::doDataWrite(const QString& fileName)
{
    const QByteArray bytes = getSQL().toUtf8();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        doMessageBox(nullptr, QStringLiteral("WARNING"), QStringLiteral("Model View SQL"),
            tr("Could not open ") + fileName);
        return false;
    }
    return true;
}

bool SQLFile::doDataClear()
{
    setSQL(QString());
    setName(QString());
    setComment(QString());
    setLoaded(false);
    setModified(false);
    emit signalChangedModification(false);
    return true;
}
