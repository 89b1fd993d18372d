#include "PMLogical.h"

#include "DLine.h"
#include "Diagnostics.h"
#include "LMLink.h"
#include "MVCModel.h"

#include <QCoreApplication>

QString PMLogical::getUnknownMessage(const QString& name)
{
    // The name goes in as an argument: it is text from a model, never part of a format.
    return QCoreApplication::translate("PMColumn", "Unknown data type %1").arg(name);
}

QString PMLogical::getMapped(
    const QHash<QString, QString>& table, const QString& name, MVCModel* object, const char* source, int line)
{
    if (name.isEmpty())
        return name;
    const auto found = table.constFind(name);
    if (found != table.constEnd())
        return found.value();
    const QString message = getUnknownMessage(name);
    vtDiag(DiagChannel::Debug, source, line, "%s", qPrintable(message));
    if (object)
        emit object->signalMessageGeneral(QStringLiteral("WARNING"), message);
    return name;
}

QString PMLogical::getName(const QString& name)
{
    QString normal = name;
    return normal.replace(QLatin1Char(' '), QLatin1Char('_'));
}

void PMLogical::doNormaliseName(MVCModel* object)
{
    object->setName(getName(object->getName()));
    if (object->getCode().isEmpty())
        object->setCode(object->getName().toUpper());
}

void PMLogical::doSaveLink(DLine* line, LMLink* link, const QString& description, const QString& annotation)
{
    line->DLine::doSave(static_cast<DLine*>(link));
    link->setDescription(description);
    link->setAnnotation(annotation);
    link->setArrowType(DLine::eolBegin, DLine::arrowComposed);
    link->setArrowType(DLine::eolEnd, DLine::arrowComposed);
    link->setLinkType(1);
    link->setNotation(2);
    link->setRoleDisplay(2);
    link->setEndValue(DLine::eolBegin, 0);
    link->setEndValue(DLine::eolEnd, 0);
    link->setCardinality(DLine::eolBegin, QStringLiteral("0,n"));
    link->setCardinality(DLine::eolEnd, QStringLiteral("0,1"));
}
