/*
 * Derives file names from object names alone and stores nothing. Page and picture names both come
 * from getStem, which escapes the name and then searches the object's PMModel for others of that
 * name to number it. The number depends on the order getModels returns, so files and links agree
 * as long as names and order stay put during an export.
 */
#include "PMExportNames.h"

#include "MVCModel.h"

namespace PMExportNames {

QString getEscaped(const QString& name)
{
    QString stem;
    stem.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // The ranges are ASCII, so accented letters are escaped too: "a b" gives "a~0020b".
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
            || u == '-';
        if (plain)
            stem += c;
        else
            stem += QLatin1Char('~') + QStringLiteral("%1").arg(int(u), 4, 16, QLatin1Char('0')).toUpper();
    }
    return stem.isEmpty() ? QStringLiteral("~") : stem;
}

QString getStem(MVCModel* object)
{
    if (!object)
        return QStringLiteral("~");
    const QString stem = getEscaped(object->getName());
    // Objects of the model with the same name: the first keeps the plain stem.
    MVCModel* scope = object->getParent("PMModel");
    // A nameless object inside a model is told apart by its OID, as in "~~~12" for OID 12.
    if (!scope || object->getName().isEmpty())
        return object->getName().isEmpty() && scope ? stem + QStringLiteral("~~") + QString::number(object->getOID())
                                                    : stem;
    int position = 0;
    const std::list<MVCModel*> same = scope->getModels(object->getName(), QString(), QString(), 1);
    for (MVCModel* other : same) {
        if (other == object)
            break;
        if (other->getName() == object->getName())
            ++position;
    }
    // The third object named "Order" has position 2 and gets "Order~~3".
    return position == 0 ? stem : stem + QStringLiteral("~~") + QString::number(position + 1);
}

QString getPageName(MVCModel* object)
{
    return getStem(object) + QStringLiteral(".html");
}

QString getPictureName(MVCModel* object)
{
    return QStringLiteral("pics/") + getStem(object) + QStringLiteral(".png");
}

QString getClassPictureName(const QString& className)
{
    return QStringLiteral("pics/~") + className + QStringLiteral(".png");
}

} // namespace PMExportNames
